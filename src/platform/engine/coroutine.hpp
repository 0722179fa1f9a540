#pragma once
// The standard coroutine types the routines use. A standard library that still keeps them in
// <experimental/coroutine> (the browser build's libc++) has them named in std here; the compiler
// then finds its coroutine traits in std::experimental by itself.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
