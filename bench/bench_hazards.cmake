ragfall_bench(bench_hazards hazards/HazardBench.cpp support/GameProcess.cpp)
target_link_libraries(bench_hazards PRIVATE ragfall_autoplay)
target_compile_definitions(bench_hazards PRIVATE RAGFALL_BINARY="$<TARGET_FILE:ragfall>")
add_dependencies(bench_hazards ragfall)
