# Links with lld (scripts/setup.sh installs it), else with gold: with the
# debug information of a RelWithDebInfo build either one links a library,
# plug-in or test in about a fifth of the CPU time of the default linker,
# which matters with hundreds of plug-ins and tests. lld links on one thread:
# the build runs many links side by side anyway, and its worker threads cost
# about half as much CPU time again as the link itself. What is linked is the
# same.
include(CheckLinkerFlag)
foreach(linker IN ITEMS lld gold)
  check_linker_flag(CXX "-fuse-ld=${linker}" DOLVAN_LINKER_${linker})
  if(DOLVAN_LINKER_${linker})
    add_link_options("-fuse-ld=${linker}")
    break()
  endif()
endforeach()
if(DOLVAN_LINKER_lld)
  add_link_options("LINKER:--threads=1")
endif()
