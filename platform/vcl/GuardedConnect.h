#pragma once
// Event handlers wired to signals under the application's guard: an exception a handler raises
// ends it and shows the standard error box, as for every other event of the forms.
#include "platform/vcl/TApplication.h"

#include <QObject>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vcl {

namespace guarded {

// Calls the handler with the longest leading part of the signal's arguments it takes, as Qt's
// own connect does (so a handler may ignore trailing arguments, Qt's private tag among them).
template <typename Handler, typename Arguments, std::size_t... I>
void Call(const Handler& handler, const Arguments& arguments, std::index_sequence<I...>)
{
    if constexpr (std::is_invocable_v<const Handler&, std::tuple_element_t<I, Arguments>...>)
        handler(std::get<I>(arguments)...);
    else if constexpr (sizeof...(I) > 0)
        Call(handler, arguments, std::make_index_sequence<sizeof...(I) - 1>());
    else
        static_assert(sizeof...(I) > 0, "the handler takes none of the signal's leading arguments");
}

} // namespace guarded

// Connects `signal` of `sender` to `handler` while `context` lives.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection GuardedConnect(const Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](const auto&... arguments) {
        Application().Guard([&] {
            guarded::Call(handler, std::forward_as_tuple(arguments...), std::index_sequence_for<decltype(arguments)...>());
        });
    });
}

} // namespace vcl
