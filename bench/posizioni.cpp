/*
 * Builds the fixtures the benchmarks share: a temporary folder removed with its contents on
 * destruction, a table set up as at start-up, and positions drawn on the rules library from a
 * seeded Caso. smazzate and a_meta_mano shuffle with distribuzione; a_meta_mano first plays random
 * legal cards through gioca_a_caso and then fixes the roles. carica copies a position into a
 * table's record, and errore_carte afterwards checks that every card sits in exactly one place.
 * TavoloPronto sets the driver, audio and settings file before calling Form_Load.
 */
#include "posizioni.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "core/caso.h"

namespace velastro::banco {

CartellaTemporanea::CartellaTemporanea() {
    std::error_code ec;
    // /dev/shm is tried first, and the system temp directory is used when it is missing or not
    // writable; the error_code keeps is_directory from throwing.
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
        base = std::filesystem::temp_directory_path();
    // mkdtemp rewrites the trailing X characters in place and creates the folder, so the string
    // must be writable and its rewritten text is the path kept.
    std::string modello = (base / "velastro-bench-XXXXXX").string();
    if (!mkdtemp(modello.data())) throw std::runtime_error("cannot make a temporary folder in " + base.string());
    percorso_ = modello;
}

CartellaTemporanea::~CartellaTemporanea() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::filesystem::remove_all(percorso_, ec);
}

TavoloPronto::TavoloPronto() {
    persona = persona_automatica();
    // driver is declared after persona, so it is destroyed first and never outlives the person it
    // points to.
    driver = std::make_unique<DriverHeadless>(t, persona.get());
    t.driver = driver.get();
    t.audio = &audio;
    t.seme_partita = 1;
    t.file_impostazioni = cartella.percorso() / "config.qvz";
    t.impostazioni_durevoli = false;
    t.Form_Load();
    t.layout_iniziale();
    // Index 0 is left empty because seats run from 1 to 3.
    t.Nome_Giocatore = {"", "Anna", "Bruno", "Carla"};
    // Where the declarations leave the bubbles: the talon and the called card move towards them.
    const float W = t.Larghezza_Carta, H = t.Altezza_Carta;
    t.TxtPlayer[1].Left = t.Centro_X - W / 2;
    // Seat 1's bubble sits above the bottom edge: with Centro_Y 400 and a card height of 100, Top
    // is 800 - 180 = 620.
    t.TxtPlayer[1].Top = 2 * t.Centro_Y - 1.8 * H;
    t.TxtPlayer[2].Left = t.Centro_X + 2.7 * W;
    t.TxtPlayer[3].Left = t.Centro_X - 3.8 * W;
    t.TxtPlayer[2].Top = t.TxtPlayer[3].Top = t.Centro_Y - 70;
    for (int p = 1; p <= 3; ++p) t.TxtPlayer[p].Visible = true;
}

void carica(Tavolo& t, const Posizione& p) {
    const regole::Mano& m = p.mano;
    for (size_t g = 0; g < 4; ++g)
        for (size_t s = 0; s < regole::SLOT_MANO; ++s) t.Carte_In_Mano[g][s] = m.carte_in_mano[g][s];
    for (size_t i = 0; i < 4; ++i) t.Mazzo[regole::POSIZIONE_MONTE + i] = m.monte[i];
    // The map is cleared before being rebuilt, so nothing from the previous position is left in
    // it.
    t.Mappa_Semi.azzera();
    for (int g = 1; g <= 3; ++g) t.Mappa_Semi.imposta(g, m.mappa[static_cast<size_t>(g)]);
    for (size_t g = 0; g < 4; ++g) {
        t.Carte_Tavolo[g] = m.carte_tavolo[g];
        t.Segnale[g] = m.segnale[g];
    }
    t.Turno = p.turno;
    t.Di_Mano = m.di_mano;
    t.Dichiarante = m.dichiarante;
    t.Coppia[1] = m.coppia[1];
    t.Coppia[2] = m.coppia[2];
    t.Seme_Busso = m.seme_busso;
    // In play the trick loop counts the card about to be chosen.
    t.Carte_Giocate = m.carte_giocate + (m.fase == regole::Fase::Gioco ? 1 : 0);
    // Both are reset, so a call from the previously loaded position does not carry over.
    t.Carta_Chiamata = 0;
    t.Detentore_Chiamata = 0;
}

namespace {

regole::Mano distribuzione(Caso& caso, int cartaro) {
    std::array<int16_t, 41> mazzo{};
    for (int i = 1; i <= NUM_CARTE; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    // Each slot i, from 40 down to 2, is swapped with slot caso.intero(i) + 1; slot 0 stays
    // unused.
    for (int i = NUM_CARTE; i > 1; --i) std::swap(mazzo[static_cast<size_t>(i)], mazzo[static_cast<size_t>(caso.intero(i) + 1)]);
    return regole::distribuisci(mazzo, cartaro);
}

// The roles of a contract played by `dichiarante`, without the contract: the tricks open with
// `capo` to lead.
void ruoli(regole::Mano& m, int dichiarante, int capo) {
    m.fase = regole::Fase::Gioco;
    m.dichiarazione = regole::DICH_SOLO;
    m.dichiarante = static_cast<uint8_t>(dichiarante);
    // The pair is the two other seats: declarer 2 gives {0, 1, 3}.
    m.coppia = {0, static_cast<uint8_t>(dichiarante == 1 ? 2 : 1), static_cast<uint8_t>(dichiarante == 3 ? 2 : 3)};
    m.turno = m.di_mano = static_cast<uint8_t>(capo);
}

// The player on turn plays a random legal card with a random signal.
void gioca_a_caso(regole::Mano& m, Caso& caso) {
    const regole::Carte legali = regole::carte_legali(m);
    if (legali == 0) throw std::logic_error("a hand without cards to play");
    // The k-th legal card is chosen with k drawn below the count of legal cards, which the check
    // above guarantees is not zero.
    const int c = regole::k_esima(legali, caso.intero(regole::conta(legali)));
    regole::gioca(m, c, caso.intero(4));
}

}  // namespace

std::vector<Posizione> smazzate(uint64_t seme, int n) {
    Caso caso;
    caso.semina(seme);
    std::vector<Posizione> v;
    v.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Dealers cycle 1, 2, 3 and seats on turn cycle 2, 3: i = 4 gives dealer 2 and seat 2.
        Posizione p{distribuzione(caso, 1 + i % 3), 2 + i % 2};
        p.mano.dichiarante = static_cast<uint8_t>(p.turno);
        p.mano.turno = static_cast<uint8_t>(p.turno);
        v.push_back(p);
    }
    return v;
}

std::vector<Posizione> a_meta_mano(uint64_t seme, int n, bool segue, bool del_dichiarante) {
    Caso caso;
    caso.semina(seme);
    std::vector<Posizione> v;
    v.reserve(static_cast<size_t>(n));
    while (static_cast<int>(v.size()) < n) {
        regole::Mano m = distribuzione(caso, caso.intero(3) + 1);
        ruoli(m, caso.intero(3) + 1, caso.intero(3) + 1);
        // Each trick is three cards, and a trick is closed as soon as it is complete.
        const int prese = caso.intero(11);
        for (int k = 0; k < 3 * prese; ++k) {
            gioca_a_caso(m, caso);
            if (regole::presa_completa(m)) regole::chiudi_presa(m);
        }
        // One or two cards already on the table, each with a signal.
        if (segue)
            for (int gia = 1 + caso.intero(2); gia > 0; --gia) gioca_a_caso(m, caso);
        const int turno = m.turno;
        // The draw is discarded, so the loop keeps drawing until it has n positions with seat 2 or
        // 3 on turn.
        if (turno == 1) continue;  // the person's seat: not a computer player's decision
        const int dichiarante =
            del_dichiarante ? turno : (caso.intero(2) == 0 ? prossimo_giocatore(turno) : prossimo_giocatore(prossimo_giocatore(turno)));
        m.dichiarante = static_cast<uint8_t>(dichiarante);
        m.coppia = {0, static_cast<uint8_t>(dichiarante == 1 ? 2 : 1), static_cast<uint8_t>(dichiarante == 3 ? 2 : 3)};
        // The declarer never signals; a pair member's partner may have knocked earlier.
        m.segnale[static_cast<size_t>(dichiarante)] = 0;
        m.seme_busso = 0;
        // Only a pair member to lead may inherit a knock: a suit from 1 to 4 in about one draw out
        // of four.
        if (!segue && !del_dichiarante && caso.intero(4) == 0) m.seme_busso = static_cast<uint8_t>(caso.intero(4) + 1);
        v.push_back({m, turno});
    }
    return v;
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
    // The talon occupies places 37 to 40.
    for (int i = 37; i <= 40; ++i) {
        const int c = t.Mazzo[static_cast<size_t>(i)];
        if (c < 1 || c > NUM_CARTE) return "talon place " + std::to_string(i) + " holds " + std::to_string(c);
        ++volte[static_cast<size_t>(c)];
    }
    // The first card whose count is not exactly 1 is reported.
    for (int c = 1; c <= NUM_CARTE; ++c)
        if (volte[static_cast<size_t>(c)] != 1) return nome_carta(c) + " " + std::to_string(volte[static_cast<size_t>(c)]) + " times";
    return "";
}

}  // namespace velastro::banco
