#pragma once
// Keeps the run's keyboard with the run's commands when a step of the
// program takes the focus from a control: the control with the focus hidden,
// disabled or removed (a layout opened, the run stopped, a panel hidden, the
// loco bar rebuilt, the change to build mode) hands the focus to the diagram
// window, whose keys become run commands, not on along the tab order (to the
// clock field, a text box that keeps its keys) nor to no control at all.
// So while run mode is on, and for a control of the operating panel or the
// loco bar, which only run mode shows. Where the user puts the focus (a
// click, Tab) it stays. One per main window, living as long as its view.

#include <QObject>
#include <QPointer>

class QWindow;
class QWidget;

namespace kvl {

class LaufFokus : public QObject {
public:
    // fenster: the main window; diagramm: the diagram window in it;
    // leiste, pult: the loco bar's and the operating panel's widgets.
    LaufFokus(QWidget* fenster, QWidget* diagramm, QWidget* leiste, QWidget* pult);

    // Qt is about to move the window's focus on along the tab order. When the
    // control that has it can no longer take it, the diagram may take it
    // instead: true then, and the focus has moved.
    bool weiterGeben();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fensterVerbinden();
    void fokusGeaendert(QObject* neu);
    // The diagram takes the focus taken from `verloren` (gone when none),
    // where the run's keyboard was at it; true when it did.
    bool zumDiagramm(QWidget* verloren);
    bool laufend(QWidget* verloren) const;

    QWidget* fenster_;
    QPointer<QWidget> diagramm_;
    QPointer<QWidget> leiste_;
    QPointer<QWidget> pult_;
    QPointer<QWindow> verbunden_;
    // The control that last had the window's focus; whether one ever had it.
    QPointer<QWidget> zuletzt_;
    bool gehabt_ = false;
};

} // namespace kvl
