# The sanitizer build (-DVARDEK_SANITIZE=ON): ASan with leak detection and UBSan.
if(CMAKE_VERSION VERSION_LESS 3.22)
  message(FATAL_ERROR "VARDEK_SANITIZE needs CMake 3.22 or later (ENVIRONMENT_MODIFICATION of the tests)")
endif()
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# The runtimes' options wherever the build runs a program of its own: UBSan stops at its
# first report, so undefined behaviour fails a test as a memory fault does, and leaks are
# reported except those of memory allocated inside the two system libraries that
# lsan_suppressions.txt names (an absolute path: it holds from any folder). The runtime of
# g++ 12 takes some dynamic thread-local blocks of glibc 2.25 and later for blocks of an
# older layout, and the leak check then crashes at exit after a plugin is loaded (an image
# reader): intercept_tls_get_addr=0 keeps it off those blocks.
set(VARDEK_SANITIZER_OPTIONS
  "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.txt:print_suppressions=0")
