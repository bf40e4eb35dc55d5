# Two entry points for a fresh machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: build build-tests run test test-asan test-tsan bench clean

# What `make run` needs is the build group alone; the tests and the
# benchmarks add their own (scripts/install-deps.sh --print GROUP lists them).
# The build folder is configured with the tests and benchmarks on only when
# they are asked for.
CMAKE_CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build:
	./scripts/install-deps.sh build
	$(CMAKE_CONFIGURE) -DBUILD_TESTING=OFF -DLUMARIND_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/lumarind

# The tests and the benchmark programs (compiled, not run), so that a renamed
# function cannot break `make bench` unseen.
build-tests:
	./scripts/install-deps.sh build test
	$(CMAKE_CONFIGURE) -DBUILD_TESTING=ON -DLUMARIND_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

# Every test on its own under CTest, then all of them once in one process in
# a shuffled order (the seed is printed; SEED=<n> repeats it).
test: build-tests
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
test-asan:
	./scripts/install-deps.sh build test
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)"
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/scripts/ubsan.supp \
	    ctest --output-on-failure -j $(JOBS)

# The tests of the code that runs on several threads (the PNG writer's
# stripes, the viewer's turns and mirrors, the GIF remap, the generator's
# workers and decode budget, the long jobs, the capture helper) under
# ThreadSanitizer, in a build folder of its own. scripts/tsan.supp names the
# frames of the libraries it cannot see into, and only those, so that a race
# in our own code shows.
TSAN_BUILD ?= build-tsan
TSAN = -fsanitize=thread -fno-omit-frame-pointer
TSAN_TESTS = PngWriter|PictureWriter|Pictures|ViewerTurns|GalleryGenerator|GenerateTest|ProgressiveJpeg|LongJob|CaptureRun|ScreenCapture
test-tsan:
	./scripts/install-deps.sh build test
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_FLAGS="$(TSAN)" -DCMAKE_EXE_LINKER_FLAGS="$(TSAN)"
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	cd $(TSAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	    TSAN_OPTIONS=second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp \
	    ctest --output-on-failure -j $(JOBS) -R '^($(TSAN_TESTS))'

# Benchmarks print each measured time against its peer's, as a ratio.
bench:
	./scripts/install-deps.sh build test bench
	$(CMAKE_CONFIGURE) -DBUILD_TESTING=ON -DLUMARIND_BENCH=ON
	cmake --build $(BUILD) --target bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
