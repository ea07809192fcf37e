// A hold point named in the environment, in a build with the hold points and
// in one without: the latter (the programs a user runs) holds nothing and
// makes no pipe, so a key there never freezes the program.

#include "platform/test_hold.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

#ifdef KVL_TEST_HOLDS
constexpr bool mitHalten = true;
#else
constexpr bool mitHalten = false;
#endif

class Halten : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("KVL_TEST_HOLD", "keys-read,dialog-opening@2");
        qputenv("KVL_TEST_HOLD_DIR", dir.path().toLocal8Bit());
        vb::rereadTestHolds();
    }
    void TearDown() override
    {
        vb::setTestHoldHandler({});
        qunsetenv("KVL_TEST_HOLD");
        qunsetenv("KVL_TEST_HOLD_DIR");
        vb::rereadTestHolds();
    }
    QStringList made() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System); }

    QTemporaryDir dir;
};

TEST_F(Halten, APointOfTheEnvironmentHoldsOnlyInTheTestsBuild)
{
    EXPECT_EQ(vb::testHoldArmed("keys-read"), mitHalten);
    EXPECT_FALSE(vb::testHoldArmed("dialog-opening")) << "held at its second pass";
    EXPECT_FALSE(vb::testHoldArmed("port-closing")) << "not named";
    if (!mitHalten) {
        // The folder's pipe would hold here for good in the tests' build.
        vb::testHold("keys-read");
        vb::testHold("dialog-opening");
        vb::testHold("dialog-opening");
        EXPECT_TRUE(made().isEmpty()) << made().join(u' ').toStdString();
        return;
    }
    std::vector<std::string> gehalten;
    vb::setTestHoldHandler([&](const char* point) { gehalten.emplace_back(point); });
    vb::testHold("keys-read");
    vb::testHold("keys-read"); // each point once
    vb::testHold("dialog-opening");
    EXPECT_TRUE(vb::testHoldArmed("dialog-opening"));
    vb::testHold("dialog-opening");
    EXPECT_FALSE(vb::testHoldArmed("dialog-opening"));
    EXPECT_EQ(gehalten, (std::vector<std::string>{"keys-read", "dialog-opening"}));
}

} // namespace
