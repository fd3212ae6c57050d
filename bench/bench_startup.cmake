ragfall_bench(bench_startup startup/StartupBench.cpp support/GameProcess.cpp)
target_link_libraries(bench_startup PRIVATE ragfall_autoplay)
target_compile_definitions(bench_startup PRIVATE RAGFALL_BINARY="$<TARGET_FILE:ragfall>")
add_dependencies(bench_startup ragfall)
