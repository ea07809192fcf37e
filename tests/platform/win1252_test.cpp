#include "platform/win1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

TEST(Win1252, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        const QString text = vb::fromWin1252(one);
        ASSERT_EQ(text.size(), 1) << b;
        EXPECT_EQ(vb::toWin1252(text), one) << b;
        all += one;
    }
    EXPECT_EQ(vb::toWin1252(vb::fromWin1252(all)), all);
}

TEST(Win1252, BytesMapToTheirCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t ch;
    } cases[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x93, u'\u201C'}, {0x9F, u'\u0178'},
        {0xA0, u'\u00A0'}, {0xDF, u'\u00DF'}, {0xE4, u'\u00E4'}, {0xFF, u'\u00FF'},
        // Undefined in Windows-1252: the control character of the same value.
        {0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x9D, u'\u009D'},
    };
    for (const Case& c : cases) {
        const QString text = vb::fromWin1252(QByteArray(1, static_cast<char>(c.byte)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.ch) << int(c.byte);
    }
}

TEST(Win1252, GermanTextEncodesToItsBytes)
{
    EXPECT_EQ(vb::toWin1252(u"Zähler"), QByteArray::fromHex("5AE4686C6572"));
    EXPECT_EQ(vb::fromWin1252(QByteArray::fromHex("5AE4686C6572")), QStringLiteral(u"Zähler"));
    EXPECT_EQ(vb::toWin1252(u"Weiße Größe €"), QByteArray::fromHex("576569DF65204772F6DF652080"));
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    struct Case {
        QString in;
        QByteArray out;
    } cases[] = {
        {u"Ω"_qs, "?"},
        {u"aΩbä"_qs, QByteArray("a?b\xE4")},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), "x?y"}, // one character of two code units
        {QString(QChar(0x1A)), QByteArray("\x1A")},          // a real SUB stays SUB
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::toWin1252(c.in), c.out) << c.in.toStdString();
    // A failed conversion leaves nothing behind for the next one.
    EXPECT_EQ(vb::toWin1252(u"ä"), QByteArray("\xE4"));
}

TEST(Win1252, ConvertsAsQtsConverterDoes)
{
    // Every byte, in one go.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    EXPECT_EQ(vb::fromWin1252(all), decoder.decode(all));

    // Every character of the basic plane, one by one: what the converter
    // cannot hold (it reports an error) is written as "?". The converter
    // alone would drop a few invisible characters (zero-width space, byte
    // order mark) without a trace; they too become "?".
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QChar ch(static_cast<char16_t>(c));
        QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
        const QByteArray qt = encoder.encode(QStringView(&ch, 1));
        const QByteArray expected = encoder.hasError() || qt.size() != 1 ? QByteArray("?") : qt;
        ASSERT_EQ(vb::toWin1252(QStringView(&ch, 1)), expected) << "U+" << std::hex << int(c);
    }
}
