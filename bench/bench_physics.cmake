ragfall_bench(bench_physics physics/PhysicsBench.cpp physics/RagdollScenario.cpp)
