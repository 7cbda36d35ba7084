#pragma once
// The kinds of message box: the icon it shows, the sound it plays and its caption's source.
// Shared by the hosts, which show boxes, and the layer above them, which asks for them.

namespace host {

enum class BoxKind { Information, Warning, Error, Plain, AppError };

} // namespace host
