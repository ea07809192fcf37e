#include "platform/platform_language.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop_start.h"
#include "test_printers.h"

#include <gtest/gtest.h>

namespace {

// The platform's texts follow the language a program fills; every test
// starts from English, whatever language the test before it filled. And
// every test starts without a printer: the machine's printers are never
// seen (a test sets up its own).
class EveryTestStartsAfresh : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        vb::setPlatformLanguage(vb::PlatformLanguage::English);
        kvl::testing::keineDrucker();
    }
};

} // namespace

// Every suite runs inside one QApplication, headless unless told otherwise,
// because control states, timers and painting need the Qt event machinery.
// It is made as the programs make theirs (their dialogs Qt's own).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vb::prepareDesktop(argc, argv);
    kvl::testing::keineDrucker();
    vb::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EveryTestStartsAfresh);
    return RUN_ALL_TESTS();
}
