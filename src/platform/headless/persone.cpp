// The people who sit at the bottom of the table when nobody is there: an action script, an
// automatic player that plays by the computer players' own rules, and a random clicker.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "ai/decisioni.h"
#include "platform/headless/headless.h"
#include "table/tavolo.h"

namespace velastro {

namespace {

// Accepts an optional leading minus and then decimal digits only, so an empty string, a bare "-",
// a plus sign or any blank fails. It gives up once the value passes 1000000, which keeps the long
// long from overflowing and the result within int. For example, "-12" gives -12 and "1000001"
// fails.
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

// std::stod throws when nothing converts or the value is out of range, and that becomes false. The
// whole string must be consumed and the result finite, so "3.5x", "inf" and "nan" all fail.
bool reale(const std::string& s, double& out) {
    try {
        size_t n = 0;
        out = std::stod(s, &n);
        return n == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// A control counts only when it is visible and both of its coordinates are below PARCHEGGIO.
// Controls placed at or beyond that point are left out.
bool sulla_tavola(const Controllo& c) { return c.Visible && c.Left < PARCHEGGIO && c.Top < PARCHEGGIO; }

}  // namespace

// Each line loses everything from '#' on, then trailing CR, spaces and tabs, then leading spaces
// and tabs, and is split into words. The first word picks the action and the rest must match its
// count and range. An unknown first word or a bad argument fails the whole script, with the
// 1-based line number and the untrimmed line in the message.
std::optional<std::vector<Azione>> leggi_copione(const std::string& testo, std::string* errore) {
    std::vector<Azione> azioni;
    std::istringstream in(testo);
    std::string linea;
    int numero = 0;
    while (std::getline(in, linea)) {
        ++numero;
        const std::string originale = linea;
        // A '#' anywhere starts a comment, even inside the text of a `name` line, so a typed name
        // can never contain one.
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
        // a{} zeroes every field, so arguments a branch does not set stay 0, empty or false.
        Azione a{};
        a.riga = numero;
        bool ok = false;
        const std::string& v = p[0];
        if (v == "deck") {
            a.tipo = Azione::Mazzo;
            ok = p.size() == 1;
        } else if (v == "card") {
            a.tipo = Azione::Carta;
            // The card number must be from 1 to NUM_CARTE. The only third word allowed is "right",
            // so destro is true exactly when there are three words.
            ok = (p.size() == 2 || (p.size() == 3 && p[2] == "right")) && intero(p[1], a.a) && a.a >= 1 &&
                 a.a <= NUM_CARTE;
            a.destro = p.size() == 3;
        } else if (v == "declare") {
            a.tipo = Azione::Dichiara;
            ok = p.size() == 2 && intero(p[1], a.a) && a.a >= 1 && a.a <= 5;
        } else if (v == "signal") {
            a.tipo = Azione::Segnale;
            ok = p.size() == 2 && intero(p[1], a.a) && a.a >= 0 && a.a <= 3;
        } else if (v == "call") {
            a.tipo = Azione::Chiama;
            ok = p.size() == 2 && intero(p[1], a.a) && a.a >= 1 && a.a <= NUM_CARTE;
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
            // The optional index has no range check and stays 0 when absent. The menu name is
            // taken as written.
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
            // a.a is set even when the word is wrong, but ok is false then and the line is
            // rejected. It is 1 for return and 0 for space.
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

// Each action calls one or two of the table's handlers. A right-button card passes button 2 and a
// left one button 1.
void esegui(Tavolo& t, const Azione& a) {
    switch (a.tipo) {
        case Azione::Mazzo:
            t.dorsov_Click();
            break;
        case Azione::Carta:
            t.carta_MouseDown(a.a, a.destro ? 2 : 1);
            break;
        case Azione::Dichiara:
            t.decidi(regole::Azione::dichiara(a.a));
            break;
        case Azione::Segnale:
            t.List2_Click(a.a);
            break;
        case Azione::Tabella:
            // The press comes before the click, the order a mouse produces them, with the pixel
            // given only to the press.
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
            // The menu is opened before the choice is made, and the choice carries the script's
            // index (0 when none was given).
            t.apri_menu(a.testo);
            t.scegli_menu(a.testo, a.a);
            break;
        case Azione::Nome:
            t.nome_Change(a.a, a.testo);
            break;
        case Azione::NomiOk:
            t.cmdOK_MouseDown();
            break;
        case Azione::Chiama:
            // As a press and click on the card's cell of the calling table.
            t.decidi(regole::Azione::chiama(a.a));
            t.Tabella_Click();
            break;
        case Azione::Tasto_:
            // 1 stands for return and anything else for space, matching the parser.
            t.Form_KeyDown(a.a == 1 ? Tasto::Invio : Tasto::Spazio);
            break;
    }
}

namespace {

// Reads hand slots 1 to n of player 1 and skips entries outside 1..NUM_CARTE, so emptied slots are
// left out. The result is empty when no card is held.
std::vector<int> carte_in_mano(const Tavolo& t, int n = 12) {
    std::vector<int> v;
    for (int s = 1; s <= n; ++s) {
        const int c = t.Carte_In_Mano[1][s];
        if (c >= 1 && c <= NUM_CARTE) v.push_back(c);
    }
    return v;
}

// Decides every decision by the computer players' rules, drawing from the table's generator as
// they do, and speaks its decisions as actions.
class PersonaAutomatica final : public Persona {
public:
    // Each wait it knows gets exactly one decision. Any other wait returns false, which the
    // headless driver turns into a stall. The signal is picked together with the card on the Carta
    // wait, kept in segnale_, sent with the clicked card on the following Segnale wait, and then
    // reset to 0.
    bool agisci(Tavolo& t, Attesa a) override {
        switch (a) {
            case Attesa::Cartaro:
                // While the game is in FASE_FERMA this confirms the names; otherwise it clicks the
                // deck.
                if (t.Fase == FASE_FERMA) t.cmdOK_MouseDown();
                else t.dorsov_Click();
                return true;
            case Attesa::Dichiarazione:
                t.decidi(regole::Azione::dichiara(ai::dichiarazione(t.vista(1))));
                return true;
            case Attesa::Carta: {
                ai::Vista v = t.vista(1);
                v.carte_giocate = t.Carte_Giocate - 1;  // the card being chosen is counted already
                // Drawing from the table's own generator, as the computer players do, keeps the
                // run tied to the table's seed.
                const ai::Giocata g = ai::gioca(v, t.sorte());
                segnale_ = g.segnale;
                t.decidi(regole::Azione::gioca(g.carta));
                return true;
            }
            case Attesa::Segnale:
                t.decidi(regole::Azione::gioca(t.Carta_Cliccata, segnale_));
                segnale_ = 0;
                return true;
            case Attesa::SceltaFineMano:
                // Continues when that menu entry is enabled, and otherwise starts a new game.
                if (t.voce("continue")->Enabled) t.scegli_menu("continue");
                else t.scegli_menu("menu_NewGame");
                return true;
            case Attesa::Chiamata:
                t.decidi(regole::Azione::chiama(ai::chiamata(t.vista(1))));
                return true;
            case Attesa::CartaChiamata:
                t.carta_MouseDown(t.Carta_Chiamata, 1);
                return true;
            case Attesa::Scambio:
                t.decidi(ai::scambio(t.vista(1), t.sorte()));
                return true;
            case Attesa::Restituzione:
                t.decidi(regole::Azione::restituisci(ai::restituzione(t.vista(1), t.sorte())));
                return true;
            default:
                return false;
        }
    }

private:
    int segnale_ = 0;
};

// Makes random but seed-determined choices, with some moves aimed at nothing in particular.
class PersonaACaso final : public Persona {
public:
    // The seed is mixed with a fixed constant before seeding, so a given seed always yields the
    // same sequence of choices.
    explicit PersonaACaso(uint64_t seme) { caso_.semina(seme ^ 0xA5A5A5A5ull); }

    bool agisci(Tavolo& t, Attesa a) override {
        // Now and then something beside the point: a stray click or a menu choice.
        if (caso_.intero(4) == 0) {
            distrazione(t);
            return true;
        }
        switch (a) {
            case Attesa::Cartaro:
                if (t.Fase == FASE_FERMA) {
                    if (caso_.intero(3) == 0) {
                        // Mixes plain, accented, comma-bearing, quoted, empty and long names,
                        // typed into a random one of the three name fields.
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
                t.decidi(regole::Azione::dichiara(caso_.intero(5) + 1));
                return true;
            case Attesa::Carta: {
                std::vector<int> mano = carte_in_mano(t);
                if (mano.empty()) return false;
                // Picks a card from the person's hand, sometimes with the right button. It returns
                // false when the hand is empty.
                t.carta_MouseDown(mano[static_cast<size_t>(caso_.intero(static_cast<int>(mano.size())))],
                                  caso_.intero(6) == 0 ? 2 : 1);
                return true;
            }
            case Attesa::Segnale:
                t.List2_Click(caso_.intero(4));
                return true;
            case Attesa::SceltaFineMano: {
                // "continue" fills three of the five entries, so it is chosen most often. A
                // further new-game choice may follow.
                const char* scelte[] = {"continue", "continue", "continue", "menu_NewGame", "menu_replay"};
                t.scegli_menu(scelte[caso_.intero(5)]);
                if (caso_.intero(8) == 0) t.scegli_menu("menu_NewGame");
                return true;
            }
            case Attesa::Chiamata:
                // Presses at a random point in a 75 by 78 pixel area of the calling table, then
                // clicks.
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
    // Picks among every card on the table, not only the hand. With none on the table it does
    // nothing.
    void clic_carta(Tavolo& t) {
        std::vector<int> visibili;
        for (int c = 1; c <= NUM_CARTE; ++c)
            if (sulla_tavola(t.carta[c])) visibili.push_back(c);
        if (visibili.empty()) return;
        t.carta_MouseDown(visibili[static_cast<size_t>(caso_.intero(static_cast<int>(visibili.size())))],
                          caso_.intero(5) == 0 ? 2 : 1);
    }

    // Six outcomes: a card, the table, the deck when it is on the table, a menu entry (two
    // outcomes of the six), or the panel.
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
                // Only leaf entries that are enabled and not extensions are eligible, and quitting
                // is never chosen.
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

// Spends one script line per wait, in order, without checking which wait it is. Once the lines run
// out it hands over to poi_. With no poi_ it returns false, and the headless driver reports a
// stall.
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
// The script person takes ownership of the person that follows it.
std::unique_ptr<Persona> persona_da_copione(std::vector<Azione> azioni, std::unique_ptr<Persona> poi) {
    return std::make_unique<PersonaDaCopione>(std::move(azioni), std::move(poi));
}

}  // namespace velastro
