// The action-script reader on lines a person's editor may leave: blanks of every kind, and
// the line number in the message for a line that is not an action.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"

using namespace velastro;

TEST(Copione, RigheDiSoliSpaziSonoVuote) {
    // Each script has one real action, on line 2 or 3; the other lines hold only blanks.
    const struct {
        const char* testo;
        int riga_azione;
    } casi[] = {
        {"\f\ndeck\n", 2},
        {"\v\ndeck\n", 2},
        {" \f\v\t \r\ndeck\r\n", 2},
        {"\r\f\n\n deck \v\n", 3},
        {"deck\n\f", 1},
        {"\f # a comment after a form feed\n\x0b\ndeck", 3},
    };
    for (const auto& c : casi) {
        std::string errore;
        const auto azioni = leggi_copione(c.testo, &errore);
        ASSERT_TRUE(azioni.has_value()) << testing::PrintToString(c.testo) << ": " << errore;
        ASSERT_EQ(azioni->size(), 1u) << testing::PrintToString(c.testo);
        EXPECT_EQ(azioni->front().tipo, Azione::Mazzo);
        EXPECT_EQ(azioni->front().riga, c.riga_azione) << testing::PrintToString(c.testo);
    }
}

TEST(Copione, LErroreNominaLaRiga) {
    const struct {
        const char* testo;
        const char* riga;
    } casi[] = {
        {"deck\n\f\ncard 41\n", "script line 3 "},
        {"\v\nfly\n", "script line 2 "},
        {"card\f7\nname 4 Ugo\n", "script line 2 "},
    };
    for (const auto& c : casi) {
        std::string errore;
        EXPECT_FALSE(leggi_copione(c.testo, &errore).has_value()) << testing::PrintToString(c.testo);
        EXPECT_EQ(errore.rfind(c.riga, 0), 0u) << errore;
    }
}
