#include "kvl2001/mainwindow/dialog_views.h"
#include "platform/ui/window_show.h"
#include "platform/ui/window_place.h"

#include "kvl2001/forms/forms.h"
#include "platform/ui/control_binder.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace kvl {

namespace {

enum class Art { Label, Knopf, Option };

class DialogView : public QWidget {
public:
    DialogView(FormState& form, const std::vector<std::pair<vb::Control*, Art>>& controls)
        : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
        , form_(form)
    {
        setObjectName(form.name());
        setFixedSize(form.width() / 15, form.height() / 15);
        setWindowTitle(form.caption());
        vb::applyWindowFrame(form, this);
        vb::keepOnTop(form, this);
        for (const auto& [c, art] : controls) {
            QWidget* w = nullptr;
            switch (art) {
            case Art::Label: w = new QLabel(this); break;
            case Art::Knopf: w = new QPushButton(this); break;
            case Art::Option: {
                auto* r = new QRadioButton(this);
                r->setAutoExclusive(false); // the state keeps the one choice
                w = r;
                break;
            }
            }
            binder_.bind(*c, w);
        }
        listener_ = form.listen([this](vb::Control&, vb::Prop p) {
            if (p == vb::Prop::Caption || p == vb::Prop::Design)
                setWindowTitle(form_.caption());
            else if (p == vb::Prop::Geometry)
                placeAsState();
            else if (p == vb::Prop::Extra)
                vb::keepOnTop(form_, this);
            else if (p == vb::Prop::Visible && !form_.visible())
                vb::setWindowVisible(this, false);
        });
        vb::followFront(form, this);
        placeAsState();
    }
    ~DialogView() override { form_.unlisten(listener_); }

    // Where the window's state places it (centred on the screen by its load).
    void placeAsState() { vb::placeWindow(this, QPoint(form_.left() / 15, form_.top() / 15)); }

protected:
    // A view shown beside the run goes with its window, once the window has
    // left the screen.
    void hideEvent(QHideEvent* e) override
    {
        QWidget::hideEvent(e);
        if (!e->spontaneous() && testAttribute(Qt::WA_DeleteOnClose))
            deleteLater();
    }

    // The window manager's close of a window with a control box: it leaves
    // as every window does, the keys it had handed on first.
    void closeEvent(QCloseEvent* e) override
    {
        if (!e->spontaneous()) {
            QWidget::closeEvent(e);
            return;
        }
        e->ignore();
        vb::setWindowVisible(this, false);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        int16_t code = static_cast<int16_t>(e->key() == Qt::Key_F1 ? 112 : 0);
        int16_t shift = 0;
        if (code != 0 && form_.events.KeyDown) {
            form_.events.KeyDown(code, shift);
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    FormState& form_;
    vb::ControlBinder binder_;
    int listener_ = 0;
};

} // namespace

std::unique_ptr<QWidget> Dialog_View(const QString& name)
{
    if (name == QLatin1String("frmLaDat")) {
        FrmLaDat& w = frmLaDat();
        return std::make_unique<DialogView>(
            w, std::vector<std::pair<vb::Control*, Art>>{{&w.sevoptStart[0], Art::Option},
                                                         {&w.sevoptStart[1], Art::Option},
                                                         {&w.sevoptStart[2], Art::Option},
                                                         {&w.sevOK, Art::Knopf}});
    }
    if (name == QLatin1String("frmEnde")) {
        FrmEnde& w = frmEnde();
        std::vector<std::pair<vb::Control*, Art>> c{{&w.lblLab1, Art::Label}, {&w.lblLab2, Art::Label}};
        for (int i = 0; i <= 3; ++i)
            c.emplace_back(&w.sevEnde[i], Art::Knopf);
        return std::make_unique<DialogView>(w, c);
    }
    if (name == QLatin1String("frmInfo")) {
        FrmInfo& w = frmInfo();
        return std::make_unique<DialogView>(
            w, std::vector<std::pair<vb::Control*, Art>>{{&w.lblTitel, Art::Label},
                                                         {&w.lblVersion, Art::Label},
                                                         {&w.picInfo, Art::Label},
                                                         {&w.sevIOK, Art::Knopf}});
    }
    return nullptr;
}

} // namespace kvl
