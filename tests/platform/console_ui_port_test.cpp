// The console UI port prints each box on one line and answers it from its
// list, then with its fallback or the default button; file dialogs take
// their own answers or are cancelled.

#include "platform/console_ui_port.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleUiPort, AnswersBoxesInOrderThenFallsBack)
{
    QString text;
    QTextStream out(&text);
    vb::ConsoleUiPort port(out, vb::vbOK);
    port.addAnswer(vb::vbCancel);
    EXPECT_EQ(port.msgBox(QStringLiteral("a\n\rb\\c"), 289, QStringLiteral("Titel")), vb::vbCancel);
    EXPECT_EQ(port.msgBox(QStringLiteral("x"), 274, QStringLiteral("T")), vb::vbOK);
    EXPECT_EQ(text, QStringLiteral("box\tTitel\ta\\n\\rb\\\\c\t289\t2\nbox\tT\tx\t274\t1\n"));

    QString none;
    QTextStream noneOut(&none);
    vb::ConsoleUiPort tool(noneOut);
    EXPECT_EQ(tool.msgBox(QStringLiteral("?"), vb::vbAbortRetryIgnore, {}), vb::vbAbort);
    EXPECT_EQ(tool.msgBox(QStringLiteral("?"), vb::vbYesNo + vb::vbDefaultButton2, {}), vb::vbNo);
}

TEST(ConsoleUiPort, FileDialogsTakeTheirAnswersThenCancel)
{
    QString text;
    QTextStream out(&text);
    vb::ConsoleUiPort port(out);
    port.addFileAnswer(QStringLiteral("/a.ini"));
    port.addFileAnswer(std::nullopt);
    port.addFileAnswer(QStringLiteral("/b.kvl"));
    EXPECT_EQ(port.fileOpen({}), QStringLiteral("/a.ini"));
    EXPECT_EQ(port.fileOpen({}), std::nullopt);
    EXPECT_EQ(port.fileSave({}), QStringLiteral("/b.kvl"));
    EXPECT_EQ(port.fileSave({}), std::nullopt);
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
