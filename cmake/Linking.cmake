# Executables link with lld where it is installed: several times faster than GNU ld on
# the test executables, which each link most of the app with its debug information.
find_program(ZQ_LLD ld.lld)

# With link-time optimisation the frame's per-model draw inlines across the model and
# app modules: about a fifth fewer instructions a placed model. Only the programs and the
# benchmarks pay for it at link time (zq_link_time_optimise). The modules are compiled to
# both optimiser input and plain code, and everything else links the plain code with lld,
# which ignores the optimiser input: GNU ld loads GCC's plugin by itself and can then
# take an archive member in twice.
set(ZQ_IPO OFF)
if(ZQ_LTO AND ZQ_LLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT ZQ_SANITIZE AND NOT ZQ_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT ZQ_IPO LANGUAGES C CXX)
endif()
if(ZQ_LLD)
  add_link_options($<$<NOT:$<BOOL:$<TARGET_PROPERTY:INTERPROCEDURAL_OPTIMIZATION>>>:-fuse-ld=lld>)
endif()

# Links an executable with link-time optimisation where the build has it.
function(zq_link_time_optimise name)
  set_target_properties(${name} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ${ZQ_IPO})
endfunction()
