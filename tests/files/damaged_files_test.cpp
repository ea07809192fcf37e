// Damaged layouts of every kind end in a result code or a run-time error of
// the language, never in anything else.

#include "files_fixture.h"
#include "layout_sample.h"

#include <random>

namespace kvl::testing {
namespace {

// Answers every box with its default button, as a user pressing Enter.
class EnterPort final : public vb::UiPort {
public:
    int msgBox(const QString&, int style, const QString&) override
    {
        ++boxes;
        return vb::msgBoxDefaultAnswer(style);
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> fileOpen(const vb::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> fileSave(const vb::FileDialogRequest&) override { return std::nullopt; }
    std::optional<vb::FontChoice> chooseFont(const QString&, const vb::FontChoice&) override { return std::nullopt; }
    std::optional<uint32_t> chooseColor(const QString&, uint32_t) override { return std::nullopt; }
    void beep() override {}
    void showModal(const QString&) override {}
    int boxes = 0;
};

class DamagedLayout : public LayoutTest {};

TEST_F(DamagedLayout, EveryDamageEndsInAResultOrARunTimeError)
{
    const QString picture = path(QStringLiteral("Folie.bmp"));
    writeBytes(picture, "BM");
    fillSampleLayout(picture);
    // The good layout is written under the scripted port. EnterPort takes over for the damaged
    // reads, because the boxes they raise cannot be scripted beforehand.
    port.answerMsgBox(vb::vbYes);
    writeLayout(path(QStringLiteral("good.kvl")));
    const QByteArray good = readBytes(path(QStringLiteral("good.kvl")));
    // The settings are left whole: their values size the tables.
    const qsizetype from = good.indexOf("\"### GRAPHIC FILE ###\"");
    // indexOf gives -1 when the marker is missing, and the damage could then reach the settings.
    ASSERT_GT(from, 0);

    EnterPort enter;
    vb::ScopedUi useEnter(enter);
    // With a fixed seed and a plain modulo instead of a library distribution, the same rounds come
    // up on every run.
    std::mt19937 random(20011);
    const QByteArray pieces[] = {"", ",", "\r\n", "\"", "99999", "-40000", "9999", "10999", "#TRUE#", "x",
                                 "1e30", "\xff\xfe", "0", "-1", "3.5"};
    int results = 0;
    int errors = 0;
    for (int round = 0; round < 150; ++round) {
        QByteArray bad = good;
        // 0 cuts the file off, 1 overwrites one to eight bytes, 2 inserts. An empty piece deletes
        // bytes for kind 1 and changes nothing for kind 2.
        const int kind = static_cast<int>(random() % 3);
        const qsizetype at = from + static_cast<qsizetype>(random() % static_cast<unsigned>(good.size() - from));
        if (kind == 0) {
            bad.truncate(at);
        } else {
            const QByteArray& piece = pieces[random() % std::size(pieces)];
            const qsizetype length = kind == 1 ? 1 + static_cast<qsizetype>(random() % 8) : 0;
            bad.replace(at, length, piece);
        }
        // A read that fails halfway leaves its earlier records in the globals, so each round
        // starts afresh.
        start();
        writeBytes(path(QStringLiteral("bad.kvl")), bad);
        int error = 0;
        // Passing &error keeps readLayout from failing the test on a run-time error. Exceptions of
        // other types are not caught there and still fail it.
        const int16_t result = readLayout(path(QStringLiteral("bad.kvl")), &error);
        // 0 is allowed because a round can leave the layout unchanged. If the read throws before
        // setting a result, readLayout returns -1 and only error tells what happened.
        EXPECT_TRUE((result >= 0 && result <= 15) || error != 0) << round;
        if (error != 0) {
            ++errors;
            // Overflow, subscript out of range, type mismatch and input past the end of the file.
            EXPECT_TRUE(error == 6 || error == 9 || error == 13 || error == 62) << round << ": error " << error;
        } else if (result > 0) {
            ++results;
        }
    }
    // The damage reaches both kinds of fault.
    EXPECT_GT(results, 0);
    EXPECT_GT(errors, 0);
}

TEST_F(DamagedLayout, GarbageBytesAreAFaultyHeaderOrAReadError)
{
    EnterPort enter;
    vb::ScopedUi useEnter(enter);
    // Lengths are given where zero bytes occur: without them the text would end at the first one,
    // and the second case would equal the empty one.
    const QByteArray cases[] = {QByteArray(), QByteArray("\0\0\0", 3), QByteArray("\xff\xfe\x00\x01", 4),
                                QByteArray(100000, 'A'), QByteArray("\"###"), QByteArray("###,,,,\r\n\r\n")};
    for (const QByteArray& bytes : cases) {
        start();
        writeBytes(path(QStringLiteral("bad.kvl")), bytes);
        int error = 0;
        const int16_t result = readLayout(path(QStringLiteral("bad.kvl")), &error);
        // Unlike in the test above, a result of 0 without an error fails here.
        EXPECT_TRUE(result > 0 || error != 0) << bytes.left(8).toHex().constData();
    }
}

} // namespace
} // namespace kvl::testing
