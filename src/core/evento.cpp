#include "core/evento.h"

#include <charconv>
#include <cstdio>

namespace velastro {

void Evento::chiave(const char* k) {
    testo_ += ",\"";
    testo_ += k;
    testo_ += "\":";
}

Evento& Evento::n(const char* k, long long valore) {
    chiave(k);
    testo_ += std::to_string(valore);
    return *this;
}

Evento& Evento::b(const char* k, bool valore) {
    chiave(k);
    testo_ += valore ? "true" : "false";
    return *this;
}

Evento& Evento::s(const char* k, const std::string& valore) {
    chiave(k);
    testo_ += json_stringa(valore);
    return *this;
}

Evento& Evento::v(const char* k, const std::vector<int>& valori) {
    chiave(k);
    testo_ += '[';
    for (size_t i = 0; i < valori.size(); ++i) {
        if (i) testo_ += ',';
        testo_ += std::to_string(valori[i]);
    }
    testo_ += ']';
    return *this;
}

Evento& Evento::vv(const char* k, const std::vector<std::vector<int>>& valori) {
    chiave(k);
    testo_ += '[';
    for (size_t i = 0; i < valori.size(); ++i) {
        if (i) testo_ += ',';
        testo_ += '[';
        for (size_t j = 0; j < valori[i].size(); ++j) {
            if (j) testo_ += ',';
            testo_ += std::to_string(valori[i][j]);
        }
        testo_ += ']';
    }
    testo_ += ']';
    return *this;
}

void Evento::numero(float valore) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valore);
    testo_.append(buf, r.ptr);
}

Evento& Evento::f32(const char* k, float valore) {
    chiave(k);
    numero(valore);
    return *this;
}

Evento& Evento::fv(const char* k, const std::vector<float>& valori) {
    chiave(k);
    testo_ += '[';
    for (size_t i = 0; i < valori.size(); ++i) {
        if (i) testo_ += ',';
        numero(valori[i]);
    }
    testo_ += ']';
    return *this;
}

std::string json_stringa(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace velastro
