// The "NEWGAME" request: its fields read as the client writes them, the refusals with their texts, the
// lobby's texts of the settings, and the stored form.
#include "base/errors.h"
#include "server/game/new_game_options.h"
#include "server/game/request_refused.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The client's field order: name, battlefield, max, min, type, password, hours, style, factories off,
// who may join, no weekend turns, no tech transfer, no peace, no treasures, weekends only, no double
// turn, last ground, last navy, last air.
std::string Request(const std::string& name = "Nordwind", const std::string& password = "None",
                    const std::string& players = "6,2",
                    const std::string& tail = "18,0,0,0,0,0,0,0,0,0,29,35,43") {
    // Joins the fields in the client's order with fixed battlefield Borelia and type 1; the
    // default tail is 18 hours, nine zero fields, and the last units 29, 35 and 43.
    return name + ",Borelia," + players + ",1," + password + "," + tail;
}

TEST(NewGameRequest, ReadsEveryFieldInTheClientsOrder) {
    const NewGameOptions o =
        ParseNewGameRequest("Kalte Front,Doxora,3,2,0,geh,eim,24,1,1,2,0,1,1,0,1,1,25,33,40");
    // A password other than None adds " (Pwd!)" to the name.
    EXPECT_EQ(o.name, "Kalte Front (Pwd!)");
    EXPECT_EQ(o.battlefield, "Doxora");
    EXPECT_EQ(o.maxPlayers, 3);
    EXPECT_EQ(o.minPlayers, 2);
    EXPECT_EQ(o.type, 0);
    EXPECT_EQ(o.password, "geh,eim"); // the password may hold commas: it is what lies between
    EXPECT_EQ(o.hours, 24);
    EXPECT_EQ(o.style, 1);
    EXPECT_TRUE(o.factoriesOff);
    EXPECT_EQ(o.whoMayJoin, 2);
    EXPECT_FALSE(o.noWeekendTurns);
    EXPECT_TRUE(o.noTechTransfer);
    EXPECT_TRUE(o.noPeace);
    EXPECT_FALSE(o.noTreasures);
    EXPECT_TRUE(o.weekendsOnly);
    EXPECT_TRUE(o.noDoubleTurn);
    EXPECT_EQ(o.lastGround, 25);
    EXPECT_EQ(o.lastNavy, 33);
    EXPECT_EQ(o.lastAir, 40);
    // Style 1 makes the players count alliances: 3 alliances of 2 players gives 6 places.
    EXPECT_EQ(o.Capacity(), 6);
}

TEST(NewGameRequest, AnOpenGameHasNoPrivateMarkAndTechTransferOnlyMattersBetweenAllies) {
    const NewGameOptions o =
        ParseNewGameRequest(Request("Nordwind (Pwd!)", "None", "6,2", "18,0,0,0,0,1,0,0,0,0,29,35,43"));
    EXPECT_EQ(o.name, "Nordwind");
    EXPECT_FALSE(o.Private());
    EXPECT_FALSE(o.noTechTransfer);
}

TEST(NewGameRequest, RefusesWhatTheSheetWouldNotLetThrough) {
    struct Case {
        const char* what;
        std::string request;
        std::string text;
    };
    // The same text refuses missing fields, non-numbers, one-letter names and fewer places than
    // the minimum.
    const std::string fill = "Sie müssen alle Felder ausfüllen um fortzufahren";
    for (const Case& c : {
             // Worked limits: 11 players exceeds 10; style 1 with 3 alliances of 4 needs 12
             // players; 7 hours is below 8; a 9-letter password exceeds 8; a flag may only be 0 or
             // 1; and last ground 30 is refused where 29 is taken.
             Case{"fields missing", "Nordwind,Borelia,6,2", fill},
             Case{"a number that is none", Request("Nordwind", "None", "6,zwei"), fill},
             Case{"a name of one letter", Request("N"), fill},
             Case{"digits in the name", Request("Nordwind 2"),
                  "Sie dürfen nur Zahlen oder Buchstaben in dieses Feld eintragen."},
             Case{"a name too long", Request(std::string(33, 'a')),
                  "Der Name des Spiels darf höchstens 32 Zeichen lang sein."},
             Case{"eleven players", Request("Nordwind", "None", "11,2"),
                  "Die Zahl der Spieler muß zwischen 2 und 10 liegen!"},
             Case{"fewer places than needed", Request("Nordwind", "None", "2,3"), fill},
             Case{"alliances too big", Request("Nordwind", "None", "3,4", "18,1,0,0,0,0,0,0,0,0,29,35,43"),
                  "Ein solches Spiel benötigt 12 Spieler!"},
             Case{"turns too short", Request("Nordwind", "None", "6,2", "7,0,0,0,0,0,0,0,0,0,29,35,43"),
                  "Der maximale Abstand zwischen zwei Zügen muß zwischen 8 und 72 Stunden liegen!"},
             Case{"a password too long", Request("Nordwind", "neunstell"),
                  "Das Passwort darf höchstens 8 Zeichen lang sein."},
             Case{"both weekend rules", Request("Nordwind", "None", "6,2", "18,0,0,0,1,0,0,0,1,0,29,35,43"),
                  "\"Keine Züge am Wochenende\" und \"Nur am Wochenende\" schließen sich aus."},
             Case{"a flag of 2", Request("Nordwind", "None", "6,2", "18,0,2,0,0,0,0,0,0,0,29,35,43"),
                  "Die Einstellungen für das neue Spiel sind ungültig."},
             Case{"no such last ground unit",
                  Request("Nordwind", "None", "6,2", "18,0,0,0,0,0,0,0,0,0,30,35,43"),
                  "Die Begrenzung der Technologie ist ungültig."},
         }) {
        // Each request must throw RequestRefused with exactly its text; no throw is reported as a
        // failure naming the case.
        try {
            ParseNewGameRequest(c.request);
            ADD_FAILURE() << c.what << " was taken";
        } catch (const RequestRefused& e) {
            EXPECT_EQ(e.what(), c.text) << c.what;
        }
    }
    // These options bypass parsing, so CheckNewGameOptions alone must refuse a battlefield that
    // climbs out with "../".
    NewGameOptions bad;
    bad.battlefield = "../Borelia";
    bad.name = "Nordwind";
    EXPECT_THROW(CheckNewGameOptions(bad), RequestRefused);
}

TEST(NewGameRequest, TypeTextsAsTheLobbyListsThem) {
    NewGameOptions o;
    // The default options give "Quick18"; type 0 is named by its hours: 24 Classic, 12 Double, any
    // other number Classic followed by the hours.
    EXPECT_EQ(TypeText(o), "Quick18");
    o.type = 0;
    o.hours = 24;
    EXPECT_EQ(TypeText(o), "Classic");
    o.hours = 12;
    EXPECT_EQ(TypeText(o), "Double");
    o.hours = 48;
    EXPECT_EQ(TypeText(o), "Classic48");
}

TEST(NewGameRequest, SpecialSettingsNameTheLimitedUnits) {
    NewGameOptions o;
    o.noPeace = true;
    o.lastGround = 25;
    o.lastNavy = 29;
    // Unit names are indexed by type, so index 25 names the last ground unit; lastNavy 29 is
    // listed as "Keine".
    std::vector<std::string> names(44, "Unit");
    names[25] = "Artillery";
    EXPECT_EQ(SpecialSettingLines(o, names),
              (std::vector<std::string>{"Keine Friedensverträge", "Letzte Heereseinheit: Artillery",
                                        "Letzte Marineeinheit: Keine"}));
    // Default options produce no special lines; without a name list the type appears as "Typ 25".
    EXPECT_EQ(SpecialSettingLines(NewGameOptions{}), std::vector<std::string>{});
    EXPECT_EQ(SpecialSettingLines(o)[1], "Letzte Heereseinheit: Typ 25");
}

TEST(NewGameRequest, TheStoredFormReadsBackWithoutThePassword) {
    NewGameOptions o = ParseNewGameRequest("Kalte Front,Doxora,3,2,0,geheim,24,1,1,2,0,1,1,1,0,1,25,33,40");
    // The stored form leaves the password out, and every other field reads back equal; a game
    // stored without one reads back as "None".
    NewGameOptions back = DecodeOptions(EncodeOptions(o));
    EXPECT_EQ(back.password, "");
    back.password = o.password;
    EXPECT_EQ(back, o);
    EXPECT_EQ(DecodeOptions(EncodeOptions(NewGameOptions{"Nordwind", "Borelia"})).password, "None");

    const std::string stored = EncodeOptions(o);
    // A cut last character, an unknown key, a missing first line and a lone options line each fail
    // with FormatError.
    for (const std::string& damaged : {stored.substr(0, stored.size() - 1), stored + "extra=1\n",
                                       stored.substr(stored.find('\n') + 1), std::string("options=1\n")}) {
        EXPECT_THROW(DecodeOptions(damaged), FormatError);
    }
    std::string outOfRange = stored;
    // Values are range-checked on reading as when parsing: 99 hours is refused.
    outOfRange.replace(outOfRange.find("hours=24"), 8, "hours=99");
    EXPECT_THROW(DecodeOptions(outOfRange), FormatError);
}

} // namespace
} // namespace corvane
