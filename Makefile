# Entry points: make play, make test, make build, make bench.
JOBS ?= $(shell nproc)
ARGS ?=
DIR ?= build/sheets

.PHONY: deps build play test bench sheets crashtest monkey fuzz clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target quillmart

play: build
	build/release/quillmart $(ARGS)

# Besides the gcc build, the two fuzz targets are built with clang and libFuzzer as make fuzz builds
# them (unoptimized, which halves clang's time) and replay their corpora once.
test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	cmake -S . -B build/fuzz-replay -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILL_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
	cmake --build build/fuzz-replay -j $(JOBS) --target quill_fuzz_SaveFile quill_fuzz_Script
	# The fuzz corpora replayed by the clang build too, before the test run whose summary closes the output.
	for t in SaveFile Script; do \
	  build/fuzz-replay/quill_fuzz_$$t -runs=0 -artifact_prefix=build/fuzz-replay/ tests/fuzz/corpus/$$t 2> build/fuzz-replay/$$t.log \
	    || { tail -40 build/fuzz-replay/$$t.log; exit 1; }; \
	  echo "fuzz $$t (clang): $$(grep -o 'seed corpus: files: [0-9]*' build/fuzz-replay/$$t.log | grep -o '[0-9]*$$') inputs replayed, no crash"; \
	done
	# Each folder under src/ includes only the folders below it (the floors, in scripts/check-floors).
	scripts/check-floors
	cd build/test && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILL_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target quill_bench
	build/bench/quill_bench

# Every sprite of the art kit laid out on PNG contact sheets in DIR, to be looked at.
sheets: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target quill_contact_sheets
	build/release/quill_contact_sheets $(DIR)

# Robustness harnesses at full size; each prints a one-line summary. SEED=N picks the run.
SEED ?= 1
FUZZ_SECONDS ?= 600

crashtest: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target quill_crashtest
	build/release/quill_crashtest --kills 1000 --seed $(SEED) --every-deal yes

monkey: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target quill_monkey
	build/release/quill_monkey --events 1000000 --seed $(SEED) --every-screen yes --every-deal yes

# libFuzzer targets built with clang; each runs FUZZ_SECONDS on a copy of its checked-in corpus
# (new finds land in build/fuzz/corpus; merge the interesting ones into tests/fuzz/corpus by hand).
fuzz: deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
	cmake --build build/fuzz -j $(JOBS) --target quill_fuzz_SaveFile quill_fuzz_Script
	for t in SaveFile Script; do \
	  mkdir -p build/fuzz/corpus/$$t && cp -n tests/fuzz/corpus/$$t/* build/fuzz/corpus/$$t/; \
	  build/fuzz/quill_fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -seed=$(SEED) -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/ build/fuzz/corpus/$$t 2> build/fuzz/$$t.log || { tail -40 build/fuzz/$$t.log; exit 1; }; \
	  echo "fuzz $$t: $$(grep -E 'stat::number_of_executed_units' build/fuzz/$$t.log | awk '{print $$2}') runs in $(FUZZ_SECONDS) s, no crash, corpus $$(ls build/fuzz/corpus/$$t | wc -l) inputs"; \
	done

clean:
	rm -rf build
