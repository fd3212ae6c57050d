ragfall_bench(bench_vehicles vehicles/VehicleBench.cpp)
target_link_libraries(bench_vehicles PRIVATE ragfall_autoplay box2d::box2d)
