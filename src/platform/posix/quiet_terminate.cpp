// The shipped program's end on an uncaught C++ exception (the code throws
// none; only the runtime's own out-of-memory or length errors could). The
// runtime's default handler prints the exception's type, demangled, and
// linked statically it brings the whole demangler with it: some 37 KB of
// code and tables, resident in every cat. This one, linked in its place,
// just aborts, as the default does after printing.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
