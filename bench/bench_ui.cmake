ragfall_bench(bench_ui ui/GalleryBench.cpp)
