#include "platform/platform_language.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The platform's texts follow the language a program fills; every test
// starts from English, whatever language the test before it filled.
class PlatformLanguageReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        vb::setPlatformLanguage(vb::PlatformLanguage::English);
    }
};

} // namespace

// Every suite runs inside one QApplication, headless unless told otherwise,
// because control states, timers and painting need the Qt event machinery.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PlatformLanguageReset);
    return RUN_ALL_TESTS();
}
