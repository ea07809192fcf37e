#include <QApplication>
#include <gtest/gtest.h>

// Every suite runs inside one QApplication, headless unless told otherwise,
// because control states, timers and painting need the Qt event machinery.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
