#pragma once
// The programs' application object, made by each of the three programs' main
// (and by the tests' own): a QApplication that counts the event deliveries
// running on the user-interface thread (event_deliveries.h) and lets a key
// press a button once per stroke, never by its repeats (key_strokes.h).

#include <QApplication>

namespace vb {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vb
