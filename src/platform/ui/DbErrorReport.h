#pragma once
#include <QString>

#include <functional>

class DbError;

// The message that reports a failure of the database to the user: what failed, then the
// engine's own text.
QString dbErrorText(const DbError& e);

// Runs an event handler of a window. A database failure inside it ends the handler, not
// the program: it is shown (critical, dbErrorText) and the window stays as the handler
// left it. False when the handler failed.
bool reportingDbErrors(const std::function<void()>& handler);

// A handler of `window` for connect(), run under reportingDbErrors.
template <class Window, class... Args>
auto guarded(Window* window, void (Window::*handler)(Args...))
{
    return [window, handler](Args... args) { reportingDbErrors([&] { (window->*handler)(args...); }); };
}
