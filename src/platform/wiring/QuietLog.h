#pragma once

/// Keeps quiet, thread by thread, what Qt and its plug-ins say on a thread while a condition of that thread holds, and
/// hands everything else on to the message handler that was in place before. One handler serves every thread, so that
/// no thread can ever call a handler whose successor is not yet known.
namespace QuietLog {

/// From now on, what is logged on the calling thread while `when` returns true is dropped.
void onThisThreadWhile(bool (*when)());

} // namespace QuietLog
