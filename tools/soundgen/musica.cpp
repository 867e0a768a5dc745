#include "musica.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace velastro::soundgen {
namespace {

constexpr std::uint32_t kQuarto = 480;
constexpr std::uint32_t kOttavo = kQuarto / 2;
constexpr std::uint32_t kBattuta = 3 * kQuarto;  // 3/4 throughout

// General MIDI programs (numbered from 0) and channels.
constexpr std::uint8_t kFisarmonica = 21, kChitarra = 24, kBasso = 32, kFlauto = 73;
constexpr std::uint8_t kCanaleMelodia = 0, kCanaleBasso = 1, kCanaleAccordi = 2, kCanaleFlauto = 3;
constexpr std::uint8_t kCanaleBatteria = 9;
constexpr std::uint8_t kTamburello = 54, kTriangolo = 81;

// One melody note: a pitch name such as "C#5" or "Bb4" ("R" for a rest) and its
// length in eighths. A bar of 3/4 holds six eighths.
struct Nota {
    const char* altezza;
    int ottavi;
};
using Battuta = std::vector<Nota>;

// MIDI key number of a pitch name; -1 for a rest.
int altezza(const char* nome) {
    if (std::strcmp(nome, "R") == 0) return -1;
    static constexpr std::array<int, 7> classi{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char lettera = nome[0];
    if (lettera < 'A' || lettera > 'G') throw std::invalid_argument(std::string("bad note ") + nome);
    int classe = classi[static_cast<std::size_t>(lettera - 'A')];
    const char* p = nome + 1;
    if (*p == '#') {
        ++classe;
        ++p;
    } else if (*p == 'b') {
        --classe;
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p))) throw std::invalid_argument(std::string("bad note ") + nome);
    return 12 * (std::stoi(p) + 1) + classe;
}

// The chords, as pitch classes with the root first.
struct Accordo {
    const char* nome;
    std::vector<int> classi;
};
const std::vector<Accordo>& accordi() {
    static const std::vector<Accordo> tutti{
        {"Dm", {2, 5, 9}},     {"A7", {9, 1, 4, 7}}, {"Gm", {7, 10, 2}},   {"F", {5, 9, 0}},
        {"C7", {0, 4, 7, 10}}, {"Bb", {10, 2, 5}},   {"D7", {2, 6, 9, 0}},
    };
    return tutti;
}
const Accordo& accordo(const std::string& nome) {
    for (const auto& a : accordi())
        if (nome == a.nome) return a;
    throw std::invalid_argument("unknown chord " + nome);
}

// --- The tune ---------------------------------------------------------------------

// Main theme, D minor, sixteen bars.
const std::vector<Battuta> kTemaA{
    {{"A4", 2}, {"D5", 2}, {"E5", 2}},
    {{"F5", 4}, {"E5", 2}},
    {{"D5", 2}, {"C#5", 2}, {"E5", 2}},
    {{"A4", 6}},
    {{"G4", 2}, {"A4", 2}, {"Bb4", 2}},
    {{"C#5", 4}, {"E5", 2}},
    {{"G5", 2}, {"F5", 2}, {"E5", 2}},
    {{"D5", 6}},
    {{"D5", 2}, {"G5", 2}, {"A5", 2}},
    {{"Bb5", 4}, {"A5", 2}},
    {{"G5", 2}, {"F5", 2}, {"A5", 2}},
    {{"F5", 4}, {"D5", 2}},
    {{"E5", 2}, {"F5", 1}, {"E5", 1}, {"D5", 2}},
    {{"C#5", 2}, {"E5", 2}, {"G5", 2}},
    {{"F5", 2}, {"E5", 2}, {"C#5", 2}},
    {{"D5", 4}, {"R", 2}},
};
const std::vector<std::string> kAccordiA{"Dm", "Dm", "A7", "A7", "A7", "A7", "Dm", "Dm",
                                         "Gm", "Gm", "Dm", "Dm", "Gm", "A7", "A7", "Dm"};

// Middle part, F major, for the flute; it turns back to A7 to lead home.
const std::vector<Battuta> kTemaB{
    {{"A5", 3}, {"G5", 1}, {"F5", 2}},
    {{"C5", 4}, {"F5", 2}},
    {{"E5", 3}, {"F5", 1}, {"G5", 2}},
    {{"C5", 4}, {"E5", 2}},
    {{"G5", 3}, {"F5", 1}, {"E5", 2}},
    {{"D5", 2}, {"E5", 2}, {"Bb5", 2}},
    {{"A5", 2}, {"G5", 1}, {"F5", 1}, {"E5", 2}},
    {{"F5", 4}, {"R", 2}},
    {{"D5", 1}, {"F5", 1}, {"Bb5", 4}},
    {{"G5", 2}, {"F5", 2}, {"D5", 2}},
    {{"C5", 1}, {"F5", 1}, {"A5", 4}},
    {{"F#5", 2}, {"A5", 2}, {"C6", 2}},
    {{"Bb5", 4}, {"A5", 1}, {"G5", 1}},
    {{"G5", 2}, {"D5", 2}, {"Bb4", 2}},
    {{"A4", 2}, {"C#5", 2}, {"E5", 2}},
    {{"G5", 2}, {"E5", 2}, {"C#5", 2}},
};
const std::vector<std::string> kAccordiB{"F",  "F",  "C7", "C7", "C7", "C7", "F",  "F",
                                         "Bb", "Bb", "F",  "D7", "Gm", "Gm", "A7", "A7"};

// The theme again, with a run into its second half and the last note held.
std::vector<Battuta> tema_a_ripreso() {
    auto tema = kTemaA;
    tema[7] = {{"D5", 4}, {"E5", 1}, {"F5", 1}};
    tema[15] = {{"D5", 6}};
    return tema;
}

// The last two bars echoed, slowing down.
const std::vector<Battuta> kCoda{
    {{"F5", 2}, {"E5", 2}, {"C#5", 2}},
    {{"D5", 6}},
};
const std::vector<std::string> kAccordiCoda{"A7", "Dm"};

// Bars: 2 of introduction, A, B, A again, 2 of coda.
constexpr std::uint32_t kBattuteIntro = 2;
constexpr std::uint32_t kBattuteTotali = 2 + 16 + 16 + 16 + 2;
constexpr int kTempo = 156;  // quarter notes per minute

// --- Writing the events -----------------------------------------------------------

EventoMidi evento(std::uint32_t tick, std::initializer_list<std::uint8_t> dati) { return {tick, dati}; }

void suona(TracciaMidi& t, std::uint8_t canale, std::uint32_t tick, std::uint32_t durata, int nota, int velocita) {
    if (nota < 0 || nota > 127) throw std::invalid_argument("note out of range");
    const auto n = static_cast<std::uint8_t>(nota);
    const auto v = static_cast<std::uint8_t>(std::clamp(velocita, 1, 127));
    t.eventi.push_back(evento(tick, {static_cast<std::uint8_t>(0x90 | canale), n, v}));
    t.eventi.push_back(evento(tick + durata, {static_cast<std::uint8_t>(0x80 | canale), n, 0}));
}

void prepara_canale(TracciaMidi& t, std::uint8_t canale, std::uint8_t programma, std::uint8_t volume,
                    std::uint8_t pan, std::uint8_t riverbero) {
    t.eventi.push_back(evento(0, {static_cast<std::uint8_t>(0xC0 | canale), programma}));
    t.eventi.push_back(evento(0, {static_cast<std::uint8_t>(0xB0 | canale), 7, volume}));
    t.eventi.push_back(evento(0, {static_cast<std::uint8_t>(0xB0 | canale), 10, pan}));
    t.eventi.push_back(evento(0, {static_cast<std::uint8_t>(0xB0 | canale), 91, riverbero}));
}

// Writes a melody from `prima_battuta` on. `legato` is the part of each note's
// length actually sounded; `trasposizione` in semitones.
void scrivi_melodia(TracciaMidi& t, std::uint8_t canale, std::uint32_t prima_battuta,
                    const std::vector<Battuta>& battute, double legato, int trasposizione, int velocita) {
    for (std::size_t b = 0; b < battute.size(); ++b) {
        std::uint32_t tick = (prima_battuta + static_cast<std::uint32_t>(b)) * kBattuta;
        int ottavi = 0;
        for (const auto& n : battute[b]) {
            const auto durata = static_cast<std::uint32_t>(n.ottavi) * kOttavo;
            const int nota = altezza(n.altezza);
            if (nota >= 0) {
                // Accent the downbeat and the long notes; a small regular sway keeps
                // the line from sounding mechanical.
                int v = velocita + (ottavi == 0 ? 8 : 0) + (n.ottavi >= 4 ? 4 : 0);
                v += static_cast<int>((tick / kOttavo * 7) % 5) - 2;
                suona(t, canale, tick, static_cast<std::uint32_t>(durata * legato), nota + trasposizione, v);
            }
            tick += durata;
            ottavi += n.ottavi;
        }
        if (ottavi != 6) throw std::logic_error("a bar of the tune is not three beats long");
    }
}

// Close position of a chord between G3 and F#4.
std::vector<int> voci(const Accordo& a) {
    std::vector<int> note;
    for (int c : a.classi) note.push_back(55 + (c - 55 % 12 + 12) % 12);
    return note;
}

// Oom-pah-pah: bass on the downbeat (root, or the fifth when the chord repeats),
// chord on beats two and three. The last bar is held.
void scrivi_accompagnamento(TracciaMidi& basso, TracciaMidi& accordi, const std::vector<std::string>& giro) {
    std::string precedente;
    for (std::size_t b = 0; b < giro.size(); ++b) {
        const Accordo& a = accordo(giro[b]);
        const std::uint32_t tick = static_cast<std::uint32_t>(b) * kBattuta;
        int fondamentale = 36 + a.classi[0];  // C2..B2
        if (fondamentale > 45) fondamentale -= 12;             // keep it in A1..A2
        int nota_basso = fondamentale;
        if (giro[b] == precedente) {
            nota_basso = fondamentale + 7;
            if (nota_basso > 45) nota_basso -= 12;
        }
        precedente = giro[b];
        const bool ultima = b + 1 == giro.size();
        if (ultima) {
            suona(basso, kCanaleBasso, tick, kBattuta + kQuarto / 2, fondamentale, 90);
            for (int n : voci(a)) suona(accordi, kCanaleAccordi, tick, kBattuta + kQuarto / 2, n, 60);
            continue;
        }
        suona(basso, kCanaleBasso, tick, 400, nota_basso, 92);
        for (int n : voci(a)) {
            suona(accordi, kCanaleAccordi, tick + kQuarto, 300, n, 60);
            suona(accordi, kCanaleAccordi, tick + 2 * kQuarto, 300, n, 52);
        }
    }
}

std::vector<std::uint8_t> tempo(int bpm) {
    const auto us = static_cast<std::uint32_t>(60000000 / bpm);
    return {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8),
            static_cast<std::uint8_t>(us)};
}

}  // namespace

BranoMidi componi_lunaspina() {
    BranoMidi brano;
    brano.divisione = static_cast<std::uint16_t>(kQuarto);
    // One more beat after the last bar lets the final chord ring.
    brano.fine = kBattuteTotali * kBattuta + kQuarto;

    const std::uint32_t inizio_a = kBattuteIntro;
    const std::uint32_t inizio_b = inizio_a + 16;
    const std::uint32_t ripresa = inizio_b + 16;
    const std::uint32_t coda = ripresa + 16;

    TracciaMidi direttore{"Lunaspina", {}};
    direttore.eventi.push_back({0, {0xFF, 0x58, 0x04, 0x03, 0x02, 0x18, 0x08}});  // 3/4
    direttore.eventi.push_back({0, {0xFF, 0x59, 0x02, 0xFF, 0x01}});              // D minor
    direttore.eventi.push_back({0, tempo(kTempo)});
    // Ritardando over the coda, one step a beat.
    const std::array<int, 6> rallentando{148, 138, 128, 116, 104, 92};
    for (std::size_t i = 0; i < rallentando.size(); ++i)
        direttore.eventi.push_back({coda * kBattuta + static_cast<std::uint32_t>(i) * kQuarto, tempo(rallentando[i])});

    TracciaMidi melodia{"Fisarmonica", {}};
    prepara_canale(melodia, kCanaleMelodia, kFisarmonica, 96, 64, 45);
    scrivi_melodia(melodia, kCanaleMelodia, inizio_a, kTemaA, 0.92, 0, 82);
    scrivi_melodia(melodia, kCanaleMelodia, ripresa, tema_a_ripreso(), 0.92, 0, 86);
    scrivi_melodia(melodia, kCanaleMelodia, coda, kCoda, 0.95, 0, 80);

    TracciaMidi flauto{"Flauto", {}};
    prepara_canale(flauto, kCanaleFlauto, kFlauto, 92, 84, 55);
    scrivi_melodia(flauto, kCanaleFlauto, inizio_b, kTemaB, 0.9, 0, 88);
    // In the return the flute shadows the accordion an octave up, softly.
    scrivi_melodia(flauto, kCanaleFlauto, ripresa, tema_a_ripreso(), 0.85, 12, 52);
    scrivi_melodia(flauto, kCanaleFlauto, coda, kCoda, 0.9, 12, 50);

    std::vector<std::string> giro{"Dm", "Dm"};
    giro.insert(giro.end(), kAccordiA.begin(), kAccordiA.end());
    giro.insert(giro.end(), kAccordiB.begin(), kAccordiB.end());
    giro.insert(giro.end(), kAccordiA.begin(), kAccordiA.end());
    giro.insert(giro.end(), kAccordiCoda.begin(), kAccordiCoda.end());
    if (giro.size() != kBattuteTotali) throw std::logic_error("chords and bars disagree");

    TracciaMidi basso{"Basso", {}};
    prepara_canale(basso, kCanaleBasso, kBasso, 100, 60, 30);
    TracciaMidi chitarra{"Chitarra", {}};
    prepara_canale(chitarra, kCanaleAccordi, kChitarra, 78, 44, 50);
    scrivi_accompagnamento(basso, chitarra, giro);

    // A light tambourine on the after-beats of the middle part and the return, and a
    // triangle at the start of each eight-bar phrase.
    TracciaMidi batteria{"Percussioni", {}};
    batteria.eventi.push_back(evento(0, {static_cast<std::uint8_t>(0xB0 | kCanaleBatteria), 7, 80}));
    batteria.eventi.push_back(evento(0, {static_cast<std::uint8_t>(0xB0 | kCanaleBatteria), 91, 40}));
    for (std::uint32_t b = inizio_b; b < coda; ++b) {
        const std::uint32_t tick = b * kBattuta;
        suona(batteria, kCanaleBatteria, tick + kQuarto, 60, kTamburello, 38);
        suona(batteria, kCanaleBatteria, tick + 2 * kQuarto, 60, kTamburello, 30);
        if ((b - inizio_b) % 8 == 0) suona(batteria, kCanaleBatteria, tick, 400, kTriangolo, 46);
    }
    suona(batteria, kCanaleBatteria, (coda + 1) * kBattuta, 400, kTriangolo, 40);

    brano.tracce = {direttore, melodia, flauto, chitarra, basso, batteria};
    return brano;
}

}  // namespace velastro::soundgen
