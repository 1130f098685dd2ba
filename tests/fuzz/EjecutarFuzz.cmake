# Builds the PDF reader's fuzz target with clang in its own folder and fuzzes
# it for a bounded time over a copy of the fixtures and of the inputs that
# once found a fault (regresiones/). Run by CTest with:
#   -DCLANGXX=... -DFUENTES=<source tree> -DCARPETA=<build folder>
#   -DGENERADOR=<CMake generator> -DSEGUNDOS=<fuzzing time>
foreach(variable CLANGXX FUENTES CARPETA GENERADOR SEGUNDOS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "Falta -D${variable}")
    endif()
endforeach()

execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${FUENTES}/tests/fuzz/clang -B ${CARPETA} -G ${GENERADOR}
            -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLIBRA_FUENTES=${FUENTES}
    RESULT_VARIABLE resultado)
if(resultado)
    message(FATAL_ERROR "No se pudo configurar el fuzzer con ${CLANGXX}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${CARPETA} -j4 RESULT_VARIABLE resultado)
if(resultado)
    message(FATAL_ERROR "No se pudo compilar el fuzzer")
endif()

# libFuzzer adds what it finds to the corpus: it works on a copy, never on
# the fixtures themselves.
set(corpus ${CARPETA}/corpus)
file(REMOVE_RECURSE ${corpus})
file(GLOB semillas ${FUENTES}/tests/pdf/fixtures/*.pdf ${FUENTES}/tests/fuzz/regresiones/*)
file(COPY ${semillas} DESTINATION ${corpus})

execute_process(
    COMMAND ${CARPETA}/fuzz_SemPDF -max_total_time=${SEGUNDOS} -rss_limit_mb=1024 -timeout=10
            -dict=${FUENTES}/tests/fuzz/pdf.dict -artifact_prefix=${CARPETA}/ -print_final_stats=1 ${corpus}
    RESULT_VARIABLE resultado)
if(resultado)
    message(FATAL_ERROR "El fuzzer ha encontrado un fallo; la entrada queda en ${CARPETA}")
endif()
