# Writes the build's identity (commit, and whether the tree had changes) into a
# header; run at every build, it touches the header only when the identity changed.
execute_process(COMMAND git describe --always --dirty --abbrev=10 WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
set(BW_BUILD_ID "${commit} ${BUILD_TYPE}")
string(STRIP "${BW_BUILD_ID}" BW_BUILD_ID)
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "#pragma once\n#define BW_BUILD_ID \"@BW_BUILD_ID@\"\n" @ONLY)
