ragfall_bench(bench_attempt attempt/AttemptBench.cpp attempt/AttemptGridBench.cpp attempt/AttemptRun.cpp attempt/PerfControl.cpp attempt/PhaseFrameBench.cpp attempt/ScalingBench.cpp physics/RagdollScenario.cpp support/GameProcess.cpp)
target_link_libraries(bench_attempt PRIVATE ragfall_autoplay box2d::box2d)
target_compile_definitions(bench_attempt PRIVATE RAGFALL_BINARY="$<TARGET_FILE:ragfall>")
add_dependencies(bench_attempt ragfall)
