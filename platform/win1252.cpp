#include "platform/win1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace vb {

namespace {

// Opening an ICU converter is not cheap, so each thread keeps one of each for
// the common case. Their error flag is sticky (resetState does not clear it
// in the ICU backend), so errors are judged with fresh encoders only.
QStringDecoder& decoder()
{
    thread_local QStringDecoder d("windows-1252", QStringConverter::Flag::Stateless);
    return d;
}

QStringEncoder& encoder()
{
    thread_local QStringEncoder e("windows-1252", QStringConverter::Flag::Stateless);
    return e;
}

// ICU writes its substitute, SUB (0x1A), where a character does not fit.
constexpr char icuSubstitute = 0x1A;

} // namespace

QString fromWin1252(QByteArrayView bytes)
{
    return decoder().decode(bytes);
}

QByteArray toWin1252(QStringView text)
{
    QByteArray whole = encoder().encode(text);
    if (!whole.contains(icuSubstitute))
        return whole;
    // Some character did not fit, or the text holds a real SUB: go again
    // character by character and write "?" where one does not fit.
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype n = pair ? 2 : 1;
        QStringEncoder one("windows-1252", QStringConverter::Flag::Stateless);
        const QByteArray bytes = one.encode(text.sliced(i, n));
        out += one.hasError() ? QByteArray("?") : bytes;
        i += n;
    }
    return out;
}

} // namespace vb
