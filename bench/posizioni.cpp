#include "posizioni.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "core/caso.h"

namespace velastro::banco {

CartellaTemporanea::CartellaTemporanea() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
        base = std::filesystem::temp_directory_path();
    std::string modello = (base / "velastro-bench-XXXXXX").string();
    if (!mkdtemp(modello.data())) throw std::runtime_error("cannot make a temporary folder in " + base.string());
    percorso_ = modello;
}

CartellaTemporanea::~CartellaTemporanea() {
    std::error_code ec;
    std::filesystem::remove_all(percorso_, ec);
}

TavoloPronto::TavoloPronto() {
    persona = persona_automatica();
    driver = std::make_unique<DriverHeadless>(t, persona.get());
    t.driver = driver.get();
    t.audio = &audio;
    t.seme_partita = 1;
    t.file_impostazioni = cartella.percorso() / "config.qvz";
    t.impostazioni_durevoli = false;
    t.Form_Load();
    t.layout_iniziale();
    t.Nome_Giocatore = {"", "Anna", "Bruno", "Carla"};
    // Where the declarations leave the bubbles: the talon and the called card move towards them.
    const float W = t.Larghezza_Carta, H = t.Altezza_Carta;
    t.TxtPlayer[1].Left = t.Centro_X - W / 2;
    t.TxtPlayer[1].Top = 2 * t.Centro_Y - 1.8 * H;
    t.TxtPlayer[2].Left = t.Centro_X + 2.7 * W;
    t.TxtPlayer[3].Left = t.Centro_X - 3.8 * W;
    t.TxtPlayer[2].Top = t.TxtPlayer[3].Top = t.Centro_Y - 70;
    for (int p = 1; p <= 3; ++p) t.TxtPlayer[p].Visible = true;
}

void carica(Tavolo& t, const Posizione& p) {
    t.Carte_In_Mano = p.mani;
    t.Mazzo = p.mazzo;
    t.Mappa_Semi = p.mappa;
    t.Carte_Tavolo = p.tavolo;
    t.Segnale = p.segnale;
    t.Turno = p.turno;
    t.Di_Mano = p.di_mano;
    t.Dichiarante = p.dichiarante;
    t.Coppia[1] = p.dichiarante == 1 ? 2 : 1;
    t.Coppia[2] = p.dichiarante == 3 ? 2 : 3;
    t.Seme_Busso = p.seme_busso;
    t.Carte_Giocate = p.carte_giocate;
    t.Carta_Chiamata = 0;
    t.Detentore_Chiamata = 0;
}

namespace {

// Shuffles the deck and deals it into `t` as the game lays a deal out: hands sorted, maps built.
void distribuisci(Tavolo& t, Caso& caso) {
    std::array<int16_t, 41> mazzo{};
    for (int i = 1; i <= NUM_CARTE; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    for (int i = NUM_CARTE; i > 1; --i) std::swap(mazzo[static_cast<size_t>(i)], mazzo[static_cast<size_t>(caso.intero(i) + 1)]);
    t.Mazzo = mazzo;
    t.Mazzo_Distribuito = mazzo;
    t.Carte_In_Mano = {};
    for (int p = 1; p <= 3; ++p)
        for (int s = 1; s <= 12; ++s)
            t.Carte_In_Mano[static_cast<size_t>(p)][static_cast<size_t>(s)] = mazzo[static_cast<size_t>((p - 1) * 12 + s)];
    for (int p = 1; p <= 3; ++p) t.OrdMieCarte(p, 12);
    t.ricostruisci_mappe();
    t.Carte_Tavolo = {};
    t.Segnale = {};
    t.Seme_Busso = 0;
    t.Carte_Giocate = 0;
}

Posizione fotografa(const Tavolo& t) {
    Posizione p;
    p.mani = t.Carte_In_Mano;
    p.mazzo = t.Mazzo;
    p.mappa = t.Mappa_Semi;
    p.tavolo = t.Carte_Tavolo;
    p.segnale = t.Segnale;
    p.turno = t.Turno;
    p.di_mano = t.Di_Mano;
    p.dichiarante = t.Dichiarante;
    p.seme_busso = t.Seme_Busso;
    p.carte_giocate = t.Carte_Giocate;
    return p;
}

// Player g plays a random card it holds, following the suit led when it can.
void gioca_a_caso(Tavolo& t, Caso& caso, int g, int seme_uscito) {
    auto& mano = t.Carte_In_Mano[static_cast<size_t>(g)];
    std::vector<int> slot;
    for (int s = 1; s <= 12; ++s) {
        const int c = mano[static_cast<size_t>(s)];
        if (c >= 1 && c <= NUM_CARTE && (seme_uscito == 0 || Seme(c) == seme_uscito)) slot.push_back(s);
    }
    if (slot.empty())
        for (int s = 1; s <= 12; ++s)
            if (mano[static_cast<size_t>(s)] >= 1 && mano[static_cast<size_t>(s)] <= NUM_CARTE) slot.push_back(s);
    if (slot.empty()) throw std::logic_error("a hand without cards to play");
    const int s = slot[static_cast<size_t>(caso.intero(static_cast<int>(slot.size())))];
    const int c = mano[static_cast<size_t>(s)];
    t.Mappa_Semi.togli(g, c);
    mano[static_cast<size_t>(s)] += GIOCATA;
    t.Carte_Tavolo[static_cast<size_t>(g)] = c;
}

// The other two players, in turn after `g`.
int altro(int g, Caso& caso) {
    return caso.intero(2) == 0 ? prossimo_giocatore(g) : prossimo_giocatore(prossimo_giocatore(g));
}

}  // namespace

std::vector<Posizione> smazzate(Tavolo& t, uint64_t seme, int n) {
    Caso caso;
    caso.semina(seme);
    std::vector<Posizione> v;
    v.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        distribuisci(t, caso);
        t.Turno = t.Di_Mano = t.Dichiarante = 2 + i % 2;
        v.push_back(fotografa(t));
    }
    return v;
}

std::vector<Posizione> a_meta_mano(Tavolo& t, uint64_t seme, int n, bool segue, bool del_dichiarante) {
    Caso caso;
    caso.semina(seme);
    std::vector<Posizione> v;
    v.reserve(static_cast<size_t>(n));
    while (static_cast<int>(v.size()) < n) {
        distribuisci(t, caso);
        int capo = caso.intero(3) + 1;
        const int prese = caso.intero(11);
        for (int k = 0; k < prese; ++k) {
            t.Carte_Tavolo = {};
            int g = capo;
            for (int j = 0; j < 3; ++j, g = prossimo_giocatore(g))
                gioca_a_caso(t, caso, g, j == 0 ? 0 : Seme(t.Carte_Tavolo[static_cast<size_t>(capo)]));
            // The highest card of the suit led takes the trick and leads the next one.
            const int uscito = Seme(t.Carte_Tavolo[static_cast<size_t>(capo)]);
            int vince = capo;
            for (int p = 1; p <= 3; ++p) {
                const int c = t.Carte_Tavolo[static_cast<size_t>(p)];
                if (Seme(c) == uscito && Forza[ValCarta(c)] > Forza[ValCarta(t.Carte_Tavolo[static_cast<size_t>(vince)])])
                    vince = p;
            }
            capo = vince;
        }
        t.Carte_Tavolo = {};
        t.Segnale = {};
        t.Seme_Busso = 0;
        t.Carte_Giocate = 3 * prese;
        t.Di_Mano = capo;
        int turno = capo;
        if (segue) {
            // One or two cards already on the table; a member of the pair may have signalled.
            const int gia = 1 + caso.intero(2);
            for (int j = 0; j < gia; ++j, turno = prossimo_giocatore(turno)) {
                gioca_a_caso(t, caso, turno, j == 0 ? 0 : Seme(t.Carte_Tavolo[static_cast<size_t>(capo)]));
                t.Segnale[static_cast<size_t>(turno)] = caso.intero(4);
            }
            t.Carte_Giocate += gia;
        }
        ++t.Carte_Giocate;  // the trick loop counts the card about to be chosen
        if (turno == 1) continue;  // the person's seat: not a computer player's decision
        t.Turno = turno;
        t.Dichiarante = del_dichiarante ? turno : altro(turno, caso);
        // The declarer never signals; a pair member's partner may have knocked earlier.
        t.Segnale[static_cast<size_t>(t.Dichiarante)] = 0;
        if (!segue && !del_dichiarante && caso.intero(4) == 0) t.Seme_Busso = caso.intero(4) + 1;
        v.push_back(fotografa(t));
    }
    return v;
}

std::string errore_scelta(const Tavolo& t, bool segue) {
    const int g = t.Turno;
    if (t.Scelta < 1 || t.Scelta > 12) return "no slot chosen (" + std::to_string(t.Scelta) + ")";
    const int c = t.Carte_In_Mano[static_cast<size_t>(g)][static_cast<size_t>(t.Scelta)];
    if (c < 1 || c > NUM_CARTE) return "slot " + std::to_string(t.Scelta) + " holds no card to play (" + std::to_string(c) + ")";
    if (segue) {
        const int uscito = Seme(t.Carte_Tavolo[static_cast<size_t>(t.Di_Mano)]);
        if (Seme(c) != uscito && t.Mappa_Semi.quante(g, uscito) > 0)
            return nome_carta(c) + " does not follow " + Nome_Seme[static_cast<size_t>(uscito)];
    }
    return "";
}

std::string errore_carte(const Tavolo& t) {
    std::array<int, 41> volte{};
    for (int p = 1; p <= 3; ++p)
        for (int s = 1; s <= 12; ++s) {
            const int c = t.Carte_In_Mano[static_cast<size_t>(p)][static_cast<size_t>(s)];
            if (c < 1 || c > NUM_CARTE)
                return "player " + std::to_string(p) + " slot " + std::to_string(s) + " holds " + std::to_string(c);
            ++volte[static_cast<size_t>(c)];
        }
    for (int i = 37; i <= 40; ++i) {
        const int c = t.Mazzo[static_cast<size_t>(i)];
        if (c < 1 || c > NUM_CARTE) return "talon place " + std::to_string(i) + " holds " + std::to_string(c);
        ++volte[static_cast<size_t>(c)];
    }
    for (int c = 1; c <= NUM_CARTE; ++c)
        if (volte[static_cast<size_t>(c)] != 1) return nome_carta(c) + " " + std::to_string(volte[static_cast<size_t>(c)]) + " times";
    return "";
}

}  // namespace velastro::banco
