# SPDX-License-Identifier: GPL-3.0-or-later
JOBS ?= $(shell nproc)

.PHONY: run test bench setup build build-clang package dist soak fuzz clean web serve bench-web
setup:
	@bash tools/setup.sh

build: setup
	@cmake --build build -j$(JOBS)

run: build
	./build/centjes

# The tests run twice: built by gcc (build/, which make run uses too) and by clang, the
# browser build's compiler (build-clang/, where a warning is an error).
test: build build-clang
	cd build && ctest --output-on-failure -j$(JOBS)
	cd build-clang && ctest --output-on-failure -j$(JOBS)

build-clang: setup
	@[ -f build-clang/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B build-clang \
	  -DCMAKE_BUILD_TYPE=Release -DCENTJES_WERROR=ON -DCENTJES_BROWSER_TEST=OFF >/dev/null
	@cmake --build build-clang -j$(JOBS)

bench: build
	@bash bench/run.sh

# The .deb of the game alone (no tests, no developer tools), built with Debian's hardening flags.
# Its time stamps are the last commit's (or the Debian changelog's in an unpacked tarball),
# so the same commit gives the same .deb, bit for bit, in any clone.
PKG_BUILD = build/package
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || dpkg-parsechangelog -STimestamp)
export SOURCE_DATE_EPOCH
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: setup
	@cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	  -DCMAKE_C_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" >/dev/null
	@cmake --build $(PKG_BUILD) -j$(JOBS) --target package
	@lintian --fail-on error $(PKG_BUILD)/centjes_*.deb
	@ls $(PKG_BUILD)/centjes_*.deb

# The source tarball a distribution builds from (with the Twemoji pictures), in build/dist;
# `cd` into it unpacked and `dpkg-buildpackage -us -uc` builds the Debian packages offline.
dist: setup
	@bash tools/dist.sh build/dist

# Proof that the game holds, not part of make test. make soak: random play of the whole game
# under the address and undefined-behaviour sanitizers (SOAK_SECONDS, default 600) while two
# copies of the game save over each other, then 1000 kills of the real game in a real window
# while it saves (KILLS). make fuzz: each libFuzzer
# target for FUZZ_SECONDS (default 180), starting from the seeds in tests/fuzz/corpus.
SOAK_SECONDS ?= 600
KILLS ?= 1000
FUZZ_SECONDS ?= 180
SANITIZE = -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer
soak: build
	@[ -f build-soak/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B build-soak -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUILD_TESTING=OFF -DCENTJES_DEVELOPER_TOOLS=OFF -DCENTJES_SOAK=ON \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_C_FLAGS="$(SANITIZE)" >/dev/null
	@cmake --build build-soak -j$(JOBS) --target centjes_soak
	CENTJES_SOAK_SECONDS=$(SOAK_SECONDS) ./build-soak/centjes_soak
	bash tests/kill_save.sh build/centjes $(KILLS)

fuzz: setup
	@[ -f build-fuzz/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUILD_TESTING=OFF -DCENTJES_DEVELOPER_TOOLS=OFF -DCENTJES_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
	@cmake --build build-fuzz -j$(JOBS) --target fuzz_settings fuzz_numeric
	@bash tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# The browser build: a folder of static files in build-web/game/site.
web: setup
	@bash tools/web/build.sh

PORT ?= 8080
serve: web
	python3 tools/web/serve.py build-web/game/site $(PORT) --csp

bench-web: web
	@python3 bench/web_figures.py

clean:
	rm -rf build build-clang build-web/game build-soak build-fuzz
