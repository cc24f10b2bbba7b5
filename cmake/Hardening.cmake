# Hardening of release builds, as distributions build their packages: checked
# buffer functions, stack protection, read-only relocations bound at start and
# position-independent programs. Debug builds stay as they are for debugging.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)

set(QM_RELEASE_CONFIG "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options("$<${QM_RELEASE_CONFIG}:-fstack-protector-strong>")
# The sanitizers watch the plain library functions; the checked variants would
# slip past them.
if(NOT QM_SANITIZE)
  add_compile_options("$<${QM_RELEASE_CONFIG}:-D_FORTIFY_SOURCE=2>")
endif()
add_link_options("$<${QM_RELEASE_CONFIG}:LINKER:-z,relro,-z,now>")
