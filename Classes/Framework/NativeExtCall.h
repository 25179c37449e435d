#pragma once

#include "engine/HostBridge.h"

#include <string>
#include <vector>

// The calling pattern every bridge function shares: look up a static method of the host activity by name
// and signature; when the lookup fails nothing is called and the result is empty.
namespace NativeExt {
namespace detail {

constexpr const char* kActivityClass = "jp/co/kelvani/lirra/AppActivity";

using Arg = engine::HostArg;

// Text arguments travel as they are; a null text is sent as the empty text.
Arg text(const char* value);

bool callVoid(const char* method, const char* signature, const std::vector<Arg>& args = {});
// False also when the lookup fails.
bool callBool(const char* method, const char* signature, const std::vector<Arg>& args = {});
std::string callString(const char* method, const char* signature, const std::vector<Arg>& args = {});

} // namespace detail
} // namespace NativeExt
