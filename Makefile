# Two entry points for a fresh machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test test-asan bench clean

deps:
	./scripts/install-deps.sh

# The benchmarks are built with the rest (LUMARIND_BENCH), so that every
# `make test` finds a change that breaks them; `make bench` runs them.
configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARIND_BENCH=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/lumarind

# Every test on its own under CTest, then all of them once in one process in
# a shuffled order (the seed is printed; SEED=<n> repeats it).
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	./scripts/test-shuffled.sh $(BUILD)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build folder of its own. Leak detection is off: the system's font library
# (fontconfig, through Qt) keeps caches it never frees, reported as leaks at
# every exit.
# UndefinedBehaviorSanitizer stops at its first finding (halt_on_error), but
# for the known fault of Qt's own headers in scripts/ubsan.supp.
ASAN_BUILD ?= build-asan
SANITIZE = -fsanitize=address,undefined -fno-omit-frame-pointer
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)"
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/scripts/ubsan.supp \
	    ctest --output-on-failure -j $(JOBS)

# Benchmarks print each measured time against its peer's, as a ratio.
bench: build
	cmake --build $(BUILD) --target bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
