# Entry points for people: `make play`, `make test`, `make bench`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_CASES ?= 10000
KILLS ?= 1000
SANITIZE_FLAGS = -DRAGFALL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

.PHONY: setup configure build play test bench fuzz clean

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/app/ragfall

test: build
	@cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# A long fuzz campaign under the sanitizers, then the kill test; failures land in tests/fixtures/fuzz.
fuzz:
	@$(MAKE) --no-print-directory build BUILD=build-asan CMAKE_FLAGS="$(SANITIZE_FLAGS)"
	python3 tools/fuzz/fuzz.py --build build-asan --cases $(FUZZ_CASES) -j $(JOBS)
	python3 tools/fuzz/killtest.py --build build-asan --kills $(KILLS) -j $(JOBS)

clean:
	rm -rf $(BUILD)
