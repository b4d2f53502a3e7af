// Passwords: argon2id hashes that verify only the right password; the login throttle locks a key after
// too many failures and lets it try again when the lock runs out.
#include "server/accounts/login_throttle.h"
#include "server/accounts/password_hash.h"

#include <gtest/gtest.h>

namespace corvane::server {
namespace {

TEST(PasswordHash, IsArgon2idAndVerifiesOnlyTheRightPassword) {
    const std::string hash = HashPassword("geheim", TestCost());
    EXPECT_TRUE(hash.starts_with("$argon2id$"));
    EXPECT_EQ(hash.find("geheim"), std::string::npos);
    EXPECT_NE(hash, HashPassword("geheim", TestCost())); // salted
    EXPECT_TRUE(VerifyPassword(hash, "geheim"));
    EXPECT_FALSE(VerifyPassword(hash, "Geheim"));
    EXPECT_FALSE(VerifyPassword("not a hash", "geheim"));
    EXPECT_FALSE(NeedsRehash(hash, TestCost()));
    EXPECT_TRUE(NeedsRehash(hash, {TestCost().operations + 1, TestCost().memoryBytes}));
}

TEST(LoginThrottle, LocksAfterTooManyFailuresUntilTheLockRunsOut) {
    LoginThrottle t({3, 900, 300, 100});
    for (int i = 0; i < 2; ++i)
        t.Failed("a:anna", 1000 + i);
    EXPECT_EQ(t.WaitFor("a:anna", 1002), 0);
    t.Failed("a:anna", 1002);
    EXPECT_EQ(t.WaitFor("a:anna", 1002), 300);
    EXPECT_EQ(t.WaitFor("a:bert", 1002), 0);
    EXPECT_EQ(t.WaitFor("a:anna", 1302), 0);
    // Failures spread wider than the window never add up.
    LoginThrottle slow({3, 60, 300, 100});
    for (int i = 0; i < 10; ++i)
        slow.Failed("a:anna", 1000 + i * 61);
    EXPECT_EQ(slow.WaitFor("a:anna", 1000 + 9 * 61), 0);
}

TEST(LoginThrottle, StaysBoundedUnderManyKeys) {
    LoginThrottle t({5, 900, 300, 50});
    for (int i = 0; i < 1000; ++i)
        t.Failed("ip:" + std::to_string(i), 1000);
    EXPECT_LE(t.Entries(), 50u);
}

} // namespace
} // namespace corvane::server
