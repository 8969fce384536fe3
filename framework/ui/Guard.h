#pragma once
// Every event handler of the module runs inside Guarded: an escaping error goes
// to the module's exception handler (the error screen); EAbort ends the
// operation without a message.
#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

using ExceptionHandler = std::function<void(const std::exception&)>;

// Installs the module's handler (nullptr restores the plain error message box).
void SetExceptionHandler(ExceptionHandler handler);
// Hands an error to the module's handler.
void HandleException(const std::exception& error);

template <class F>
void Guarded(F&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        HandleException(e);
    }
}

// Connects a signal to a handler that runs guarded: the one way a handler is
// connected. The handler takes the signal's arguments, or none.
template <class Sender, class Signal, class F>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, QObject* context, F handler)
{
    return QObject::connect(sender, signal, context, [handler](auto&&... args) mutable {
        Guarded([&] {
            if constexpr (std::is_invocable_v<F&, decltype(args)...>) handler(std::forward<decltype(args)>(args)...);
            else handler();
        });
    });
}
