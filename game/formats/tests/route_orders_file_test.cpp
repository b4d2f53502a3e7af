// Goto orders beside a saved game: written and read back, damaged lines skipped, no file for none.
#include "game/formats/route_orders_file.h"
#include "game/testing/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace corvane {
namespace {

TEST(RouteOrdersFile, RoundTripDamagedLinesAndNoOrders) {
    test::TempDir dir("route_orders_file_test");
    const std::string path = RouteOrdersPath((dir.dir / "Abend.Sav").string());
    EXPECT_TRUE(path.ends_with("Abend.Sav.Routes"));
    EXPECT_TRUE(ReadRouteOrders(path).empty()); // no file yet

    const RouteTargets orders = {{7, {10, 2}}, {300, {0, 251}}};
    ASSERT_TRUE(WriteRouteOrders(path, orders));
    EXPECT_EQ(ReadRouteOrders(path), orders);

    {
        std::ofstream out(path, std::ios::app);
        out << "8 1\n"       // too few numbers
            << "9 1 2 3\n"   // too many
            << "0 1 2\n"     // no unit
            << "70000 1 2\n" // no such id
            << "11 300 2\n"  // off any map
            << "Zwölf 1 2\n" // not a number
            << "12 4 5\n";
    }
    RouteTargets expected = orders;
    expected[12] = {4, 5};
    EXPECT_EQ(ReadRouteOrders(path), expected);

    ASSERT_TRUE(WriteRouteOrders(path, {}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace corvane
