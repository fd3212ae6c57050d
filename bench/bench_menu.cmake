ragfall_bench(bench_menu menu/MenuBench.cpp support/GameProcess.cpp)
target_link_libraries(bench_menu PRIVATE ragfall_autoplay)
target_compile_definitions(bench_menu PRIVATE RAGFALL_BINARY="$<TARGET_FILE:ragfall>")
add_dependencies(bench_menu ragfall)
