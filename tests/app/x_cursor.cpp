// Prints the X server's current cursor image (size, hot spot, a hash of its
// pixels and its name, if any), so that the end-to-end script can tell one
// cursor from another.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(d, &event_base, &error_base)) return 1;
  XFixesCursorImage* c = XFixesGetCursorImage(d);
  if (!c) return 1;
  // FNV-1a over the 32-bit ARGB pixels, which the library hands out in longs
  std::uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < c->width * c->height; ++i) {
    h ^= static_cast<std::uint32_t>(c->pixels[i]);
    h *= 1099511628211ull;
  }
  std::printf("%ux%u+%u+%u %016llx %s\n", unsigned(c->width), unsigned(c->height),
              unsigned(c->xhot), unsigned(c->yhot), static_cast<unsigned long long>(h),
              c->name ? c->name : "");
  XFree(c);
  XCloseDisplay(d);
  return 0;
}
