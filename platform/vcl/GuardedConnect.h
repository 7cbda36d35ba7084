#pragma once
// Event handlers wired to signals under the application's guard: an exception a handler raises
// ends it and shows the standard error box, as for every other event of the forms.
#include "platform/vcl/TApplication.h"

#include <QObject>

#include <type_traits>
#include <utility>

namespace vcl {

// Connects `signal` of `sender` to `handler` while `context` lives; the handler takes the
// signal's arguments, or none.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection GuardedConnect(const Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](const auto&... args) {
        Application().Guard([&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
                handler(args...);
            else
                handler();
        });
    });
}

} // namespace vcl
