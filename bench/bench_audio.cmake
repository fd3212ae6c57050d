ragfall_bench(bench_audio audio/SynthesisBench.cpp audio/MixerBench.cpp)
