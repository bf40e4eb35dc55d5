#pragma once
// From the process entry to the event loop. Each start-up step throws on
// failure; the first failure ends the start-up before the event loop.

#include <QApplication>
#include <QIcon>

#include <exception>
#include <functional>
#include <vector>

namespace Startup {

// The program's application object: an exception that leaves any event
// handler reaches UnhandledException, and the event loop then ends with 1.
class Application : public QApplication {
public:
    // A platform that does not start ends the process with one line on
    // standard error and 1, where Qt would abort with a core; the platform's
    // own complaints meanwhile are kept back, and passed on once it has
    // started.
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

using Step = std::function<void()>;

// The early start-up, in order: the file types, the application object
// with its version data and menu bar, and the menu commands' handlers.
std::vector<Step> earlySteps();
// Runs the steps in order; the first that throws stops the rest.
void earlyStartup(const std::vector<Step>& steps);

void newAppInstance();
// The icon every window shows: the installed theme's icon of the program's
// desktop id, else the program's own drawing.
QIcon applicationIcon();
// Makes the main window the default window (unless it exists already).
void lateStartup();

// The main routine: early start-up, the application's opening, the late
// start-up, then `eventLoop`. A failure anywhere goes to the unhandled-
// exception handler and the loop is not entered. Returns the exit status.
int Main(const std::vector<Step>& earlySteps, const std::function<int()>& eventLoop);

// Tells the user what failed; the program then ends.
void UnhandledException(std::exception_ptr failure);

} // namespace Startup
