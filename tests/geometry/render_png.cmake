# Renders the tee into a small PNG with kestvane-scene and checks that a picture came out.
file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} --product "VARO SERIES BOXY GRAPHIC TEE" --png ${OUT} --yaw 3.14159 --size 96x80
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kestvane-scene --png failed (${result}): ${errors}")
endif()
file(READ ${OUT} header LIMIT 24 HEX)
# PNG signature, then the IHDR chunk with width 96 (0x60) and height 80 (0x50).
if(NOT header MATCHES "^89504e470d0a1a0a0000000d4948445200000060" OR NOT header MATCHES "00000050$")
  message(FATAL_ERROR "not a 96x80 PNG: ${header}")
endif()
