/*
 * Builds each log event as one line of JSON. Every typed setter goes through chiave, which writes
 * a comma, the quoted key and a colon, then the setter writes the value and returns the event so
 * calls can chain. Numbers are written with std::to_chars. Strings are escaped by stringa_json,
 * which json_stringa also offers on its own.
 */
#include "core/evento.h"

#include <charconv>
#include <cstdio>

namespace velastro {

void Evento::chiave(const char* k) {
    // The comma always goes first because the constructor has already written the ev pair, so
    // every key follows at least one pair.
    testo_ += ",\"";
    testo_ += k;
    testo_ += "\":";
}

namespace {
void intero(std::string& out, long long valore) {
    char buf[24];
    // Any long long, sign included, fits in 24 chars, and the end pointer from to_chars limits
    // what is appended.
    out.append(buf, std::to_chars(buf, buf + sizeof buf, valore).ptr);
}
}  // namespace

Evento& Evento::n(const char* k, long long valore) {
    chiave(k);
    intero(testo_, valore);
    return *this;
}

Evento& Evento::b(const char* k, bool valore) {
    chiave(k);
    testo_ += valore ? "true" : "false";
    return *this;
}

namespace {
// `utf8` as a JSON string appended to `out`: runs that need no escape are copied whole.
void stringa_json(std::string& out, const std::string& utf8) {
    out += '"';
    size_t da = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Printable bytes stay in the pending run, bytes 0x80 and up included, so UTF-8 passes
        // through unchanged; only control bytes, the quote and the backslash break the run.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Flushes the run of plain bytes before the escape is written.
        out.append(utf8, da, i - da);
        da = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
        }
    }
    // Copies the tail after the last escaped byte; a string with no escapes is copied whole here.
    out.append(utf8, da, std::string::npos);
    out += '"';
}
}  // namespace

Evento& Evento::s(const char* k, const std::string& valore) {
    chiave(k);
    stringa_json(testo_, valore);
    return *this;
}

Evento& Evento::v(const char* k, const std::vector<int>& valori) {
    chiave(k);
    testo_ += '[';
    for (size_t i = 0; i < valori.size(); ++i) {
        // A comma goes before every element but the first, so an empty vector gives [].
        if (i) testo_ += ',';
        intero(testo_, valori[i]);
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
            intero(testo_, valori[i][j]);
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
    std::string out;
    stringa_json(out, utf8);
    return out;
}

}  // namespace velastro
