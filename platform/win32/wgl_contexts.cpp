#include <cstdint>

#include "platform/extension_list.h"
#include "platform/win32/win32_backend.h"

#include <GL/gl.h>

namespace Zeph::Native::Win32 {

namespace {

// The description that the pixel-format rule reads is the Win32 record of 40 bytes.
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

// WGL_ARB_create_context and WGL_ARB_create_context_profile use the seam's attribute keys
// and values, so the list is passed on unchanged.
using CreateContextAttribs = HGLRC(WINAPI*)(HDC device_context, HGLRC share, const int* attributes);
using GetExtensionsStringARB = const char*(WINAPI*)(HDC device_context);
using GetExtensionsStringEXT = const char*(WINAPI*)();
using SwapIntervalEXT = BOOL(WINAPI*)(int interval);

// An extension entry point of the current context, or null. wglGetProcAddress returns a
// generic PROC: converting through void* keeps the cast to the real signature free of
// function-type warnings. Some drivers answer a missing name with 1, 2, 3 or -1.
template <typename Function>
Function wgl_function(const char* name) {
    void* const address = reinterpret_cast<void*>(wglGetProcAddress(name));
    const auto value = reinterpret_cast<std::intptr_t>(address);
    if (value >= -1 && value <= 3) {
        return nullptr;
    }
    return reinterpret_cast<Function>(address);
}

// The WGL extensions of the current context.
const char* wgl_extensions() {
    if (const auto arb = wgl_function<GetExtensionsStringARB>("wglGetExtensionsStringARB")) {
        return arb(wglGetCurrentDC());
    }
    if (const auto ext = wgl_function<GetExtensionsStringEXT>("wglGetExtensionsStringEXT")) {
        return ext();
    }
    return nullptr;
}

}  // namespace

int Win32Backend::pixel_format_count(WindowHandle drawable) {
    const HDC device = device_context(drawable);
    if (device == nullptr) {
        return 0;
    }
    // Describing index 1 without a record answers the highest index.
    return DescribePixelFormat(device, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
}

bool Win32Backend::describe_pixel_format(WindowHandle drawable, int index,
                                         PixelFormatDescription& description) {
    const HDC device = device_context(drawable);
    PIXELFORMATDESCRIPTOR format{};
    if (device == nullptr || DescribePixelFormat(device, index, sizeof format, &format) == 0) {
        return false;
    }
    description = PixelFormatDescription{};
    description.flags = format.dwFlags;
    description.pixel_type = format.iPixelType;
    description.red_bits = format.cRedBits;
    description.green_bits = format.cGreenBits;
    description.blue_bits = format.cBlueBits;
    description.alpha_bits = format.cAlphaBits;
    description.depth_bits = format.cDepthBits;
    description.stencil_bits = format.cStencilBits;
    return true;
}

void Win32Backend::finish() {
    glFinish();
}

void Win32Backend::swap_buffers(WindowHandle window) {
    if (const HDC device = device_context(window)) {
        SwapBuffers(device);
    }
}

ContextHandle Win32Backend::create_context(WindowHandle window) {
    const HDC device = device_context(window);
    return device != nullptr ? to_handle(wglCreateContext(device)) : 0;
}

bool Win32Backend::supports_context_attribs() {
    return extension_listed(wgl_extensions(), "WGL_ARB_create_context") &&
           wgl_function<CreateContextAttribs>("wglCreateContextAttribsARB") != nullptr;
}

ContextHandle Win32Backend::create_context_attribs(WindowHandle window, ContextHandle share,
                                                   const int* attributes) {
    const HDC device = device_context(window);
    const auto create = wgl_function<CreateContextAttribs>("wglCreateContextAttribsARB");
    if (device == nullptr || create == nullptr) {
        return 0;
    }
    return to_handle(create(device, to_hglrc(share), attributes));
}

bool Win32Backend::make_current(WindowHandle window, ContextHandle context) {
    if (context == 0) {
        return wglMakeCurrent(nullptr, nullptr) != FALSE;
    }
    return wglMakeCurrent(device_context(window), to_hglrc(context)) != FALSE;
}

void Win32Backend::delete_context(ContextHandle context) {
    if (context != 0) {
        wglDeleteContext(to_hglrc(context));
    }
}

void Win32Backend::set_swap_interval(int interval) {
    if (const auto swap_interval = wgl_function<SwapIntervalEXT>("wglSwapIntervalEXT")) {
        swap_interval(interval);
    }
}

}  // namespace Zeph::Native::Win32
