# Entry points: make play, make test, make build, make bench.
JOBS ?= $(shell nproc)
ARGS ?=
DIR ?= build/sheets

.PHONY: deps build play test bench sheets clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target quillmart

play: build
	build/release/quillmart $(ARGS)

test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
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

clean:
	rm -rf build
