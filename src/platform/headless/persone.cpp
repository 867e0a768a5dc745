// The people who sit at the bottom of the table when nobody is there: an action script, an
// automatic player that plays by the computer players' own rules, and a random clicker.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/headless/headless.h"
#include "table/tavolo.h"

namespace velastro {

namespace {

bool intero(const std::string& s, int& out) {
    if (s.empty()) return false;
    size_t i = 0;
    long long v = 0;
    bool neg = false;
    if (s[0] == '-') { neg = true; i = 1; }
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > 1000000) return false;
    }
    out = static_cast<int>(neg ? -v : v);
    return true;
}

bool reale(const std::string& s, double& out) {
    try {
        size_t n = 0;
        out = std::stod(s, &n);
        return n == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool sulla_tavola(const Controllo& c) { return c.Visible && c.Left < PARCHEGGIO && c.Top < PARCHEGGIO; }

}  // namespace

std::optional<std::vector<Azione>> leggi_copione(const std::string& testo, std::string* errore) {
    std::vector<Azione> azioni;
    std::istringstream in(testo);
    std::string linea;
    int numero = 0;
    while (std::getline(in, linea)) {
        ++numero;
        const std::string originale = linea;
        if (auto h = linea.find('#'); h != std::string::npos) linea.erase(h);
        while (!linea.empty() && (linea.back() == '\r' || linea.back() == ' ' || linea.back() == '\t')) linea.pop_back();
        size_t inizio = linea.find_first_not_of(" \t");
        if (inizio == std::string::npos) continue;
        linea.erase(0, inizio);
        std::istringstream parole(linea);
        std::vector<std::string> p;
        for (std::string w; parole >> w;) p.push_back(w);
        // A line of other blanks only (form feed, vertical tab) is a blank line too.
        if (p.empty()) continue;
        Azione a{};
        a.riga = numero;
        bool ok = false;
        const std::string& v = p[0];
        if (v == "deck") {
            a.tipo = Azione::Mazzo;
            ok = p.size() == 1;
        } else if (v == "card") {
            a.tipo = Azione::Carta;
            ok = (p.size() == 2 || (p.size() == 3 && p[2] == "right")) && intero(p[1], a.a) && a.a >= 1 &&
                 a.a <= NUM_CARTE;
            a.destro = p.size() == 3;
        } else if (v == "declare") {
            a.tipo = Azione::Dichiara;
            ok = p.size() == 2 && intero(p[1], a.a) && a.a >= 1 && a.a <= 5;
        } else if (v == "signal") {
            a.tipo = Azione::Segnale;
            ok = p.size() == 2 && intero(p[1], a.a) && a.a >= 0 && a.a <= 3;
        } else if (v == "tabella") {
            a.tipo = Azione::Tabella;
            ok = p.size() == 3 && reale(p[1], a.x) && reale(p[2], a.y);
        } else if (v == "ok") {
            a.tipo = Azione::Ok;
            ok = p.size() == 1;
        } else if (v == "table") {
            a.tipo = Azione::Tavolo_;
            ok = p.size() == 1;
        } else if (v == "menu") {
            a.tipo = Azione::Menu;
            ok = (p.size() == 2 || (p.size() == 3 && intero(p[2], a.a)));
            if (ok) a.testo = p[1];
        } else if (v == "name") {
            a.tipo = Azione::Nome;
            ok = p.size() >= 2 && intero(p[1], a.a) && a.a >= 1 && a.a <= 3;
            if (ok) {
                // The text is the rest of the line after the index, as typed (it may be empty).
                size_t pos = linea.find(p[1], 4) + p[1].size();
                if (pos < linea.size() && linea[pos] == ' ') ++pos;
                a.testo = linea.substr(std::min(pos, linea.size()));
            }
        } else if (v == "names_ok") {
            a.tipo = Azione::NomiOk;
            ok = p.size() == 1;
        } else if (v == "key") {
            a.tipo = Azione::Tasto_;
            ok = p.size() == 2 && (p[1] == "space" || p[1] == "return");
            a.a = p.size() == 2 && p[1] == "return" ? 1 : 0;
        }
        if (!ok) {
            if (errore) *errore = "script line " + std::to_string(numero) + " is not an action: " + originale;
            return std::nullopt;
        }
        azioni.push_back(a);
    }
    return azioni;
}

void esegui(Tavolo& t, const Azione& a) {
    switch (a.tipo) {
        case Azione::Mazzo:
            t.dorsov_Click();
            break;
        case Azione::Carta:
            t.carta_MouseDown(a.a, a.destro ? 2 : 1);
            break;
        case Azione::Dichiara:
            t.List1_MouseDown(a.a - 1);
            break;
        case Azione::Segnale:
            t.List2_Click(a.a);
            break;
        case Azione::Tabella:
            t.Tabella_MouseDown(1, a.x, a.y);
            t.Tabella_Click();
            break;
        case Azione::Ok:
            t.LblOK_Click();
            break;
        case Azione::Tavolo_:
            t.tavolo_Click();
            break;
        case Azione::Menu:
            t.apri_menu(a.testo);
            t.scegli_menu(a.testo, a.a);
            break;
        case Azione::Nome:
            t.nome_Change(a.a, a.testo);
            break;
        case Azione::NomiOk:
            t.cmdOK_MouseDown();
            break;
        case Azione::Tasto_:
            t.Form_KeyDown(a.a == 1 ? Tasto::Invio : Tasto::Spazio);
            break;
    }
}

namespace {

// Saves the fields a computer player's choice routine writes, so that the automatic person can
// ask the routines for advice without changing the hand.
struct Consiglio {
    explicit Consiglio(Tavolo& t)
        : t_(t), blocco(t.Blocco), segnale(t.Segnale), busso(t.Seme_Busso), uscito(t.Seme_Uscito),
          scelta(t.Scelta), cliccata(t.Carta_Cliccata), ordinati(t.Ordinati) {}
    ~Consiglio() {
        t_.Blocco = blocco;
        t_.Segnale = segnale;
        t_.Seme_Busso = busso;
        t_.Seme_Uscito = uscito;
        t_.Scelta = scelta;
        t_.Carta_Cliccata = cliccata;
        t_.Ordinati = ordinati;
    }
    Tavolo& t_;
    int blocco;
    std::array<int, 4> segnale;
    int busso, uscito, scelta, cliccata;
    std::array<int16_t, 5> ordinati;
};

bool legale(Tavolo& t, int c) {
    if (t.Di_Mano == 1 || t.Carte_Tavolo[t.Di_Mano] == 0) return true;
    const int uscito = Seme(t.Carte_Tavolo[t.Di_Mano]);
    return Seme(c) == uscito || t.Mappa_Semi.quante(1, uscito) == 0;
}

std::vector<int> carte_in_mano(const Tavolo& t, int n = 12) {
    std::vector<int> v;
    for (int s = 1; s <= n; ++s) {
        const int c = t.Carte_In_Mano[1][s];
        if (c >= 1 && c <= NUM_CARTE) v.push_back(c);
    }
    return v;
}

// The cell of the calling table that calls card c, in the picture's own pixels.
std::pair<double, double> cella_tabella(int c) {
    const int r = Seme(c) - 1, k = ValCarta(c) - 1;
    return {15.8 + 18.4 * k + 9.2, 18.0 * r + 9.0};
}

class PersonaAutomatica final : public Persona {
public:
    bool agisci(Tavolo& t, Attesa a) override {
        switch (a) {
            case Attesa::Cartaro:
                if (t.Fase == 3) t.cmdOK_MouseDown();
                else t.dorsov_Click();
                return true;
            case Attesa::Dichiarazione: {
                int d = t.valuta_dichiarazione(1);
                if (t.Dichiarazione >= 3 && d <= t.Dichiarazione) d = 2;
                t.List1_MouseDown(d - 1);
                return true;
            }
            case Attesa::Carta: {
                int c = 0;
                {
                    Consiglio salva(t);
                    t.Scelta = 0;
                    if (t.Di_Mano == 1) {
                        if (t.Dichiarante == 1) t.Scelta_Solo();
                        else t.Scelta_Coppia();
                        segnale_ = t.Segnale[1];
                    } else {
                        t.Seme_Uscito = Seme(t.Carte_Tavolo[t.Di_Mano]);
                        if (t.Dichiarante == 1) t.Risposta_Solo();
                        else t.Risposta_Coppia();
                    }
                    if (t.Scelta >= 1 && t.Scelta <= 12 && t.Carte_In_Mano[1][t.Scelta] < GIOCATA)
                        c = t.Carte_In_Mano[1][t.Scelta];
                }
                if (c == 0 || !legale(t, c)) {
                    // The rules gave no card: the cheapest legal one.
                    int migliore = 100;
                    for (int k : carte_in_mano(t))
                        if (legale(t, k) && (c == 0 || !legale(t, c) || Forza[ValCarta(k)] < migliore)) {
                            c = k;
                            migliore = Forza[ValCarta(k)];
                        }
                }
                t.carta_MouseDown(c, 1);
                return true;
            }
            case Attesa::Segnale:
                t.List2_Click(segnale_ >= 0 && segnale_ <= 3 ? segnale_ : 0);
                segnale_ = 0;
                return true;
            case Attesa::SceltaFineMano:
                if (t.voce("continue")->Enabled) t.scegli_menu("continue");
                else t.scegli_menu("menu_NewGame");
                return true;
            case Attesa::Chiamata: {
                int chiamata = 0;
                for (int s = 1; s <= 4 && !chiamata; ++s) {
                    int n = t.Cè(1, s, 1) + t.Cè(1, s, 2) + t.Cè(1, s, 3);
                    if (n == 1 || n == 2)
                        for (int v = 1; v <= 3; ++v)
                            if (!t.Cè(1, s, v)) {
                                chiamata = Codice(s, v);
                                break;
                            }
                }
                for (int s = 1; s <= 4 && !chiamata; ++s)
                    for (int v = 1; v <= 3; ++v)
                        if (!t.Cè(1, s, v)) {
                            chiamata = Codice(s, v);
                            break;
                        }
                auto [x, y] = cella_tabella(chiamata ? chiamata : 1);
                t.Tabella_MouseDown(1, x, y);
                return true;
            }
            case Attesa::CartaChiamata:
                t.carta_MouseDown(t.Carta_Chiamata, 1);
                return true;
            case Attesa::Scambio: {
                // Take the talon's top cards, giving the cheapest cards of the hand for them.
                const int n = t.Detentore_Chiamata != 0 ? 13 : 12;
                std::vector<int> prese;
                for (int i = 37; i <= 40; ++i)
                    if (ValCarta(t.Mazzo[i]) <= 3) prese.push_back(t.Mazzo[i]);
                std::vector<int> mano = carte_in_mano(t, n);
                std::stable_sort(mano.begin(), mano.end(), [](int x, int y) {
                    return Forza[ValCarta(x)] < Forza[ValCarta(y)];
                });
                for (int k = 1; k <= NUM_CARTE; ++k) t.carta[k].incorniciata = false;
                size_t coppie = std::min(prese.size(), mano.size());
                for (size_t i = 0; i < coppie; ++i) {
                    if (ValCarta(mano[i]) <= 3) { coppie = i; break; }
                }
                for (size_t i = 0; i < coppie; ++i) {
                    t.carta_MouseDown(prese[i], 1);
                    t.carta_MouseDown(mano[i], 1);
                }
                t.LblOK_Click();
                return true;
            }
            case Attesa::Restituzione: {
                std::vector<int> mano = carte_in_mano(t, 13);
                int c = mano.empty() ? 0 : mano.front();
                for (int k : mano)
                    if (Forza[ValCarta(k)] < Forza[ValCarta(c)]) c = k;
                t.carta_MouseDown(c, 1);
                return true;
            }
            default:
                return false;
        }
    }

private:
    int segnale_ = 0;
};

class PersonaACaso final : public Persona {
public:
    explicit PersonaACaso(uint64_t seme) { caso_.semina(seme ^ 0xA5A5A5A5ull); }

    bool agisci(Tavolo& t, Attesa a) override {
        // Now and then something beside the point: a stray click or a menu choice.
        if (caso_.intero(4) == 0) {
            distrazione(t);
            return true;
        }
        switch (a) {
            case Attesa::Cartaro:
                if (t.Fase == 3) {
                    if (caso_.intero(3) == 0) {
                        static const char* nomi[] = {"Ada", "Bice", "Ciro", "Dàrio", "Èrica", "Ugo,Pio", "\"Zed\"",
                                                     "", "Nicolò", "LunghissimoNome"};
                        t.nome_Change(caso_.intero(3) + 1, nomi[caso_.intero(10)]);
                    } else {
                        t.cmdOK_MouseDown();
                    }
                } else {
                    t.dorsov_Click();
                }
                return true;
            case Attesa::Dichiarazione:
                t.List1_MouseDown(caso_.intero(5));
                return true;
            case Attesa::Carta: {
                std::vector<int> mano = carte_in_mano(t);
                if (mano.empty()) return false;
                t.carta_MouseDown(mano[static_cast<size_t>(caso_.intero(static_cast<int>(mano.size())))],
                                  caso_.intero(6) == 0 ? 2 : 1);
                return true;
            }
            case Attesa::Segnale:
                t.List2_Click(caso_.intero(4));
                return true;
            case Attesa::SceltaFineMano: {
                const char* scelte[] = {"continue", "continue", "continue", "menu_NewGame", "menu_replay"};
                t.scegli_menu(scelte[caso_.intero(5)]);
                if (caso_.intero(8) == 0) t.scegli_menu("menu_NewGame");
                return true;
            }
            case Attesa::Chiamata:
                t.Tabella_MouseDown(1, caso_.uniforme() * 75, caso_.uniforme() * 78);
                t.Tabella_Click();
                return true;
            case Attesa::CartaChiamata:
                if (caso_.intero(2) == 0) t.carta_MouseDown(t.Carta_Chiamata, 1);
                else clic_carta(t);
                return true;
            case Attesa::Scambio:
                if (caso_.intero(3) == 0) t.LblOK_Click();
                else clic_carta(t);
                return true;
            case Attesa::Restituzione:
                clic_carta(t);
                return true;
            default:
                return false;
        }
    }

private:
    void clic_carta(Tavolo& t) {
        std::vector<int> visibili;
        for (int c = 1; c <= NUM_CARTE; ++c)
            if (sulla_tavola(t.carta[c])) visibili.push_back(c);
        if (visibili.empty()) return;
        t.carta_MouseDown(visibili[static_cast<size_t>(caso_.intero(static_cast<int>(visibili.size())))],
                          caso_.intero(5) == 0 ? 2 : 1);
    }

    void distrazione(Tavolo& t) {
        switch (caso_.intero(6)) {
            case 0:
                clic_carta(t);
                break;
            case 1:
                t.tavolo_Click();
                break;
            case 2:
                if (sulla_tavola(t.dorsov)) t.dorsov_Click();
                break;
            case 3:
            case 4: {
                std::vector<VoceMenu*> voci;
                for (const auto& v : t.voci_menu)
                    if (v->figli.empty() && v->Enabled && !v->estensione && v->nome != "menu_quit")
                        voci.push_back(v.get());
                VoceMenu* v = voci[static_cast<size_t>(caso_.intero(static_cast<int>(voci.size())))];
                const std::string nome = v->nome;
                const int indice = v->indice;
                t.apri_menu(nome);
                t.scegli_menu(nome, indice);
                break;
            }
            default:
                t.pannello_Click();
                break;
        }
    }

    Caso caso_;
};

class PersonaDaCopione final : public Persona {
public:
    PersonaDaCopione(std::vector<Azione> azioni, std::unique_ptr<Persona> poi)
        : azioni_(std::move(azioni)), poi_(std::move(poi)) {}
    bool agisci(Tavolo& t, Attesa a) override {
        if (prossima_ < azioni_.size()) {
            esegui(t, azioni_[prossima_++]);
            return true;
        }
        return poi_ && poi_->agisci(t, a);
    }

private:
    std::vector<Azione> azioni_;
    size_t prossima_ = 0;
    std::unique_ptr<Persona> poi_;
};

}  // namespace

std::unique_ptr<Persona> persona_automatica() { return std::make_unique<PersonaAutomatica>(); }
std::unique_ptr<Persona> persona_a_caso(uint64_t seme) { return std::make_unique<PersonaACaso>(seme); }
std::unique_ptr<Persona> persona_da_copione(std::vector<Azione> azioni, std::unique_ptr<Persona> poi) {
    return std::make_unique<PersonaDaCopione>(std::move(azioni), std::move(poi));
}

}  // namespace velastro
