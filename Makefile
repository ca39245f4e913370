# Two commands for a newcomer: `make run` and `make test`. Each installs what is missing first.
BUILD_TEST    := build/test
BUILD_RELEASE := build/release
BUILD_BENCH   := build/bench
BUILD_FUZZ    := build/fuzz
BUILD_TSAN    := build/tsan
FILE ?=
JOBS ?= $(shell nproc)

.PHONY: deps run test test-tsan bench fuzz fuzz-musicxml fuzz-chart fuzz-notes fuzz-midi clean
.PHONY: package install check-package lint-package

deps:
	@scripts/install-deps

run: deps
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	scripts/run-program $(BUILD_RELEASE) $(FILE)

test: deps
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON -DQUARNEL_WERROR=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-tsan

# The player's stress test under ThreadSanitizer, in a build of its own (part of `make test`).
test-tsan: deps
	cmake -S tests/tsan -B $(BUILD_TSAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_TSAN) -j $(JOBS)
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan/suppressions.txt" $(BUILD_TSAN)/lecteur_stress_tsan

bench: deps
	cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF -DQUARNEL_BENCH=ON -DQUARNEL_UI=OFF
	cmake --build $(BUILD_BENCH) -j $(JOBS)
	$(BUILD_BENCH)/bench/quarnel_bench

# Fuzzes the grid-file reader for FUZZ_SECONDS (clang + libFuzzer); crashes land in build/fuzz.
# An input of up to a megabyte that takes more than 512 MB or 5 s is a finding, as a crash is.
FUZZ_SECONDS ?= 120
FUZZ_FLAGS := -rss_limit_mb=512 -timeout=5 -max_len=1048576
fuzz: deps
	cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUARNEL_SANITIZE=ON -DQUARNEL_WERROR=ON -DQUARNEL_FUZZ=ON -DQUARNEL_TESTS=OFF -DQUARNEL_UI=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_grid_file
	mkdir -p $(BUILD_FUZZ)/corpus && cd $(BUILD_FUZZ) && ./fuzz/fuzz_grid_file -max_total_time=$(FUZZ_SECONDS) \
	  $(FUZZ_FLAGS) corpus $(CURDIR)/fuzz/corpus/grid_file

# The same for the MusicXML reader (plain and .mxl), the chord-chart reader and the reader of a
# score's notes with the chords found from them.
fuzz-musicxml fuzz-chart fuzz-notes: deps
	cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUARNEL_SANITIZE=ON -DQUARNEL_WERROR=ON -DQUARNEL_FUZZ=ON -DQUARNEL_TESTS=OFF -DQUARNEL_UI=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_$(@:fuzz-%=%)
	mkdir -p $(BUILD_FUZZ)/corpus_$(@:fuzz-%=%) && cd $(BUILD_FUZZ) && ./fuzz/fuzz_$(@:fuzz-%=%) \
	  -max_total_time=$(FUZZ_SECONDS) $(FUZZ_FLAGS) corpus_$(@:fuzz-%=%) $(CURDIR)/fuzz/corpus/$(@:fuzz-%=%)

# The MIDI file reader and the chords found from its notes, on files up to 1 MiB, each run held
# to 512 MB and 5 seconds.
fuzz-midi: deps
	cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUARNEL_SANITIZE=ON -DQUARNEL_WERROR=ON -DQUARNEL_FUZZ=ON -DQUARNEL_TESTS=OFF -DQUARNEL_UI=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_midi
	mkdir -p $(BUILD_FUZZ)/corpus_midi && cd $(BUILD_FUZZ) && ./fuzz/fuzz_midi \
	  -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=512 -timeout=5 -max_len=1048576 corpus_midi \
	  $(CURDIR)/fuzz/corpus/midi

clean:
	rm -rf build

# The Debian package, into build/package: a Release build without tests (the folder `make run`
# uses), stripped by CPack. Install it with `apt install ./build/package/quarnel_*.deb`.
BUILD_PACKAGE := build/package
package: deps
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	rm -f $(BUILD_PACKAGE)/quarnel_*.deb
	cd $(BUILD_RELEASE) && cpack -G DEB -B $(CURDIR)/$(BUILD_PACKAGE)
	rm -rf $(BUILD_PACKAGE)/_CPack_Packages

# The same tree as the package, under /usr: `make install DESTDIR=/tmp/root` for a staged copy.
DESTDIR ?=
install: deps
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS)
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_RELEASE) --prefix /usr --strip

check-package: package
	scripts/check-package

lint-package: package
	scripts/lint-package
