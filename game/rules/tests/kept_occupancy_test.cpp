// The kept occupancy grid against one built afresh, after every kind of change the rules make: moves,
// boarding and leaving transports, changes of hands, forts built and broken, objects bought and lost,
// a player handed to the computer; and built afresh itself when the object list changed unseen.
#include "game/testing/rules_game.h"

#include "game/rules/kept_occupancy.h"

#include <gtest/gtest.h>

#include <random>

namespace corvane {
namespace {

using test::RulesGame;

OccupancyGrid Fresh(const CCorvane95Doc& doc, int player) {
    OccupancyGrid grid;
    grid.Rebuild(doc, player);
    return grid;
}

std::vector<GameObject*> Objects(CCorvane95Doc& doc) {
    std::vector<GameObject*> all;
    for (GameObject& o : doc.objects)
        all.push_back(&o);
    return all;
}

TEST(KeptOccupancy, FollowsEveryChangeAsAFreshGridShowsIt) {
    for (int seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed));
        const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        RulesGame g(40, 30, 0, seed % 2 == 0, seed % 3 == 0);
        constexpr int kTypes[] = {11, 12, 15, 31, 38, 22, 33, 41, 3, 10};
        const auto addSomething = [&] {
            const int owner = below(3), x = below(40), y = below(30);
            switch (below(4)) {
            case 0:
                g.AddCity(owner, x, y, below(2) ? kCityFort : 0);
                break;
            case 1:
                g.AddMine(owner, 2, x, y);
                break;
            default:
                g.AddUnit(owner, kTypes[below(static_cast<int>(std::size(kTypes)))], x, y);
            }
        };
        for (int i = 0; i < 120; ++i)
            addSomething();
        for (int owner = 0; owner < 3; ++owner)
            g.AddUnit(owner, kTypeTransporter, 20, 15); // room for three
        g.AddUnit(1, 11, 200, 3);                       // beyond the map's edge: counts for nothing

        KeptOccupancy kept[3];
        int rebuilds = 0;
        for (int step = 0; step < 400; ++step) {
            const auto all = Objects(g.doc);
            GameObject& o = *all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
            switch (below(9)) {
            case 0:
            case 1: // a move, passengers left behind or not
                o.x = static_cast<std::uint8_t>(below(40));
                o.y = static_cast<std::uint8_t>(below(30));
                g.doc.ObjectChanged(o);
                break;
            case 2:
            case 8: // boarding a transport (filling it up, now and then), or leaving one
                if (o.Kind() == ObjectKind::Unit) {
                    std::vector<const GameObject*> transports;
                    for (const GameObject* t : all)
                        if (IsTransport(t->type))
                            transports.push_back(t);
                    const GameObject& t =
                        *transports[static_cast<std::size_t>(below(static_cast<int>(transports.size())))];
                    static_cast<Unit&>(o).carrier = below(4) == 0 ? 0 : t.id;
                    o.x = t.x;
                    o.y = t.y;
                    g.doc.ObjectChanged(o);
                }
                break;
            case 3:
                o.owner = static_cast<std::uint8_t>(below(3));
                g.doc.ObjectChanged(o);
                break;
            case 4:
                if (o.Kind() == ObjectKind::City) {
                    static_cast<City&>(o).cityFlags ^= kCityFort;
                    g.doc.ObjectChanged(o);
                }
                break;
            case 5:
                addSomething();
                break;
            case 6:
                g.doc.RemoveObject(&o);
                break;
            default: // the computer takes over player 2, or hands it back
                if (below(10) == 0)
                    g.P(2).SetStatus(g.P(2).Status() ^ kStatusAutomated);
            }
            if (below(4) != 0)
                continue;
            for (int p = 0; p < 3; ++p) {
                ASSERT_TRUE(kept[p].For(g.doc, p) == Fresh(g.doc, p)) << "seed " << seed << " step " << step;
                rebuilds += kept[p].Rebuilt() ? 1 : 0;
            }
        }
        // Built once for each player, and again only when player 2 changed hands.
        EXPECT_LT(rebuilds, 3 + 20) << "seed " << seed;
    }
}

TEST(KeptOccupancy, BuildsAfreshWhenItCannotFollow) {
    RulesGame g(30, 20);
    g.AddUnit(1, 11, 5, 5);
    KeptOccupancy kept;
    kept.For(g.doc, 0);
    EXPECT_TRUE(kept.Rebuilt());
    kept.For(g.doc, 0);
    EXPECT_FALSE(kept.Rebuilt());

    // An object put straight into the list, as a game read in does, tells the log nothing.
    auto unit = std::make_unique<Unit>();
    unit->type = 11;
    unit->owner = 1;
    unit->x = 9;
    unit->y = 9;
    unit->id = 500;
    g.doc.objects.PushFront(std::move(unit));
    EXPECT_TRUE(kept.For(g.doc, 0) == Fresh(g.doc, 0));
    EXPECT_TRUE(kept.Rebuilt());

    // Another player, another game.
    kept.For(g.doc, 1);
    EXPECT_TRUE(kept.Rebuilt());
    RulesGame other(30, 20);
    EXPECT_TRUE(kept.For(other.doc, 1) == Fresh(other.doc, 1));
    EXPECT_TRUE(kept.Rebuilt());

    // Two objects with one id cannot be told apart: every grid is a fresh one.
    kept.For(g.doc, 0);
    auto twin = std::make_unique<Unit>();
    twin->type = 11;
    twin->owner = 1;
    twin->x = 12;
    twin->y = 12;
    g.doc.AddObject(std::move(twin), 500);
    EXPECT_TRUE(kept.For(g.doc, 0) == Fresh(g.doc, 0));
    EXPECT_TRUE(kept.For(g.doc, 0) == Fresh(g.doc, 0));
    EXPECT_TRUE(kept.Rebuilt());
}

} // namespace
} // namespace corvane
