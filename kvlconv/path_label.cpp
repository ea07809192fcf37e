#include "kvlconv/path_label.h"

#include "platform/control_state.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace kvlconv {

QString elidePath(const QString& path, const QFontMetrics& fm, int width)
{
    if (fm.horizontalAdvance(path) <= width)
        return path;
    // Names typed in a dialog may carry "\", those of this system "/".
    const qsizetype sep = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(sep + 1);
    if (sep >= 0) {
        const QString tail = path.mid(sep); // the name with its separator
        const int room = width - fm.horizontalAdvance(tail);
        if (room > 0) {
            const QString folder = fm.elidedText(path.left(sep), Qt::ElideMiddle, room);
            // Widths do not quite add up across the join; the whole is checked.
            if (!folder.isEmpty() && fm.horizontalAdvance(folder + tail) <= width)
                return folder + tail;
        }
        if (fm.horizontalAdvance(name) <= width)
            return name;
    }
    return fm.elidedText(name, Qt::ElideMiddle, width);
}

namespace {

// Follows one control after the binder: the binder shows the caption
// wrapped, as it shows every label's, and this puts the one shortened line
// in its place at every change.
class PathLabel : public QObject {
public:
    PathLabel(vb::Control& control, QLabel* label)
        : QObject(label)
        , control_(control)
        , label_(label)
    {
        label->setTextFormat(Qt::PlainText);
        listener_ = control.listen([this](vb::Control&, vb::Prop) { show(); });
        label->installEventFilter(this);
        show();
    }
    ~PathLabel() override { control_.unlisten(listener_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_
            && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange
                || event->type() == QEvent::Show))
            show();
        return false;
    }

private:
    void show()
    {
        const QString path = control_.caption();
        if (label_->wordWrap())
            label_->setWordWrap(false);
        const QString line = elidePath(path, label_->fontMetrics(), label_->contentsRect().width());
        if (label_->text() != line)
            label_->setText(line);
        if (label_->toolTip() != path)
            label_->setToolTip(path);
    }

    vb::Control& control_;
    QLabel* label_;
    int listener_ = 0;
};

} // namespace

void showAsPath(vb::Control& control, QLabel* label) { new PathLabel(control, label); }

} // namespace kvlconv
