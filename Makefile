# Two entry points for a fresh machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/lumarind

# Every test on its own under CTest, then all of them once in one process in
# a shuffled order (the seed is printed; SEED=<n> repeats it).
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	./scripts/test-shuffled.sh $(BUILD)

# Benchmarks print each measured time against its peer's, as a ratio.
bench: build
	cmake --build $(BUILD) --target bench

clean:
	rm -rf $(BUILD)
