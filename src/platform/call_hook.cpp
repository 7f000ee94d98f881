/*
 * Holds an optional hook, which AfterCall runs only when one is set.
 */
#include "platform/file_system.h"

namespace vorlan::sys {

namespace {

CallHook callHook = nullptr;

}  // namespace

void SetCallHook(CallHook hook) {
    callHook = hook;
}

void AfterCall() {
    if (callHook != nullptr) callHook();
}

}  // namespace vorlan::sys
