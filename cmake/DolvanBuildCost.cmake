# Build cost accounting. Configured with -DDOLVAN_BUILD_COST_LOG=<file>, every
# compile, link and custom step of the build (moc/uic, rcc, staging) appends
# the CPU seconds it used, its kind and its target to that file, and ccache
# writes the outcome of each of its calls (hit or miss) to <file>.ccache;
# benchmarks/build_cost.sh sums them up. Off by default; what is built stays
# the same either way (neither file enters a cache's key).
set(DOLVAN_BUILD_COST_LOG "" CACHE FILEPATH "File that receives the CPU seconds of every build step")
if(DOLVAN_BUILD_COST_LOG)
  set(recorder "${CMAKE_SOURCE_DIR}/benchmarks/build_cost_step.sh")
  # Custom steps know their first output, not their target; post-build
  # steps neither.
  set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE
    "${recorder} ${DOLVAN_BUILD_COST_LOG} compile <CMAKE_CURRENT_BINARY_DIR> <TARGET_NAME> --")
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK
    "${recorder} ${DOLVAN_BUILD_COST_LOG} link <CMAKE_CURRENT_BINARY_DIR> <TARGET_NAME> --")
  set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
    "${recorder} ${DOLVAN_BUILD_COST_LOG} custom <CMAKE_CURRENT_BINARY_DIR> <OUTPUT> --")
  if(CCACHE_PROGRAM)
    # The launcher starts with env, which takes the statistics log's setting.
    list(INSERT CMAKE_CXX_COMPILER_LAUNCHER 1 "CCACHE_STATSLOG=${DOLVAN_BUILD_COST_LOG}.ccache")
  endif()
endif()
