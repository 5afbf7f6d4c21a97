/*
 * Text constants for the kinds of message popup; a `PopupMessageVO` carries its kind as a plain
 * `QString`, so a misspelt literal would still compile, and using these names lets the compiler
 * catch the slip.
 */
#pragma once

namespace C_PopupMessageType {

inline constexpr auto LOADING = "LOADING";
inline constexpr auto INFO = "INFO";
inline constexpr auto OK = "OK";
inline constexpr auto ERROR = "ERROR";
inline constexpr auto CONNECTION = "CONNECTION";
inline constexpr auto LOGIN = "LOGIN";
inline constexpr auto CONFIRMATION = "CONFIRMATION";
inline constexpr auto CONFIRMATION_EDIT = "CONFIRMATION_EDIT";
inline constexpr auto CONFIRMATION_DELETE_SAVED_PROPERTY = "CONFIRMATION_DELETE_SAVED_PROPERTY";
inline constexpr auto CONFIRMATION_DELETE_SAVED_SEARCH = "CONFIRMATION_DELETE_SAVED_SEARCH";
inline constexpr auto CONFIRMATION_DELETE_PHOTO = "CONFIRMATION_DELETE_PHOTO";
inline constexpr auto SUBSCRIBE = "SUBSCRIBE";

} // namespace C_PopupMessageType
